#!/usr/bin/env bash
# installed-tree.sh BUILD APPSTREAM-ID VERSION: `cmake --install` into a
# fresh prefix puts every file in its place and nothing else, and the
# installed tool runs from there.
set -euo pipefail
build=$1 id=$2 version=$3
scratch="$(mktemp -d /tmp/strlcomp-install-XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null

sizes=(16 22 24 32 48 64 128 256)
expected=(
  bin/strlcomp-bench
  share/man/man1/strlcomp-bench.1.gz
  share/bash-completion/completions/strlcomp-bench
  share/applications/strlcomp-bench.desktop
  "share/metainfo/$id.metainfo.xml"
  share/icons/hicolor/scalable/apps/strlcomp-bench.svg
  share/doc/strlcomp-bench/copyright
  share/doc/strlcomp-bench/changelog.gz
  lib/strlcomp-bench/examples/libstrlcomp-example.so
  include/strlcomp-bench/StrLCompCandidate.h
  include/strlcomp-bench/StrLCompCopies.inc
  include/strlcomp-bench/candidates/CandidateCopy.inc
  bin/strlcomp-results-server
  lib/systemd/system/strlcomp-results-server.service
  share/doc/strlcomp-bench/examples/strlcomp-results-server-postgresql.conf
)
for size in "${sizes[@]}"; do expected+=("share/icons/hicolor/${size}x${size}/apps/strlcomp-bench.png"); done
if ! diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$prefix" && find . -type f -printf '%P\n' | sort); then
  echo "installed-tree.sh: the installed files differ from the expected ones (< expected, > installed)"
  exit 1
fi

[[ -x $prefix/bin/strlcomp-bench ]] || { echo "the tool is not executable"; exit 1; }
for size in "${sizes[@]}"; do
  kind="$(file -b "$prefix/share/icons/hicolor/${size}x${size}/apps/strlcomp-bench.png")"
  [[ $kind == "PNG image data, $size x $size,"* ]] ||
    { echo "icon ${size}x${size} is no PNG of that size"; exit 1; }
done
bash -n "$prefix/share/bash-completion/completions/strlcomp-bench"
grep -q '^Exec=strlcomp-bench$' "$prefix/share/applications/strlcomp-bench.desktop"
rendered="$(MANWIDTH=200 man -l "$prefix/share/man/man1/strlcomp-bench.1.gz" 2>&1)"
grep -qE 'strlcomp-bench +- +validate and benchmark' <<<"$rendered" ||
  { echo "the installed manual page does not render"; exit 1; }

# A user's own library builds against the installed header and include.
include="$prefix/include/strlcomp-bench"
printf '#include <StrLCompCandidate.h>\nStrLCompCandidate candidate;\n' | cc -fsyntax-only -Werror -I"$include" -x c -
cat >"$scratch/mine.S" <<'ASSEMBLY'
#include "StrLCompCopies.inc"
        .macro MINE_BODY
        xorl    %eax, %eax
        ret
        .endm
        CANDIDATE_FOUR_COPIES StrLCompMine, 0, 4, 8, 12, MINE_BODY
ASSEMBLY
cc -c -I"$include" "$scratch/mine.S" -o "$scratch/mine.o"
[[ $(nm "$scratch/mine.o" | grep -c ' T StrLCompMine_[abcd]$') -eq 4 ]] || { echo "the four copies are not there"; exit 1; }

# The installed tool, away from the build: its version note came along, and
# it validates a candidate of the installed example library on the console.
tool="$prefix/bin/strlcomp-bench"
first="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$tool" --version | head -n 1)"
[[ $first == "strlcomp-bench $version" ]] || { echo "--version says: $first"; exit 1; }
served="$("$prefix/bin/strlcomp-results-server" --version)"
[[ $served == "strlcomp-results-server $version" ]] || { echo "the server's --version says: $served"; exit 1; }
mkdir "$scratch/run"
cd "$scratch/run"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C "$tool" /V \
    --candidates="$prefix/lib/strlcomp-bench/examples/libstrlcomp-example.so" --filter=StrLCompExampleC \
    >"$scratch/out.txt" 2>"$scratch/err.txt" || { echo "/V failed:"; cat "$scratch/err.txt"; exit 1; }
results=(StrLComp_*_Validation_*.txt)
[[ -f ${results[0]} ]] || { echo "/V wrote no results file"; ls -la; exit 1; }
grep -qE $'^StrLCompExampleC\t[0-9A-F]\tPassed\r$' "${results[0]}" ||
  { echo "the example candidate did not pass:"; cat "${results[0]}"; exit 1; }
echo "installed-tree.sh: ${#expected[@]} files in place; the installed tool validated the installed example"
