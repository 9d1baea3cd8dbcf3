#!/usr/bin/env bash
# Builds the tool (Release) if needed and starts it with the given switches,
# in the current folder: /B benchmarks all candidates, /V validates them,
# /C first deletes this machine's results files. With --i386 first, the
# 32-bit tool of build-i386/ (strlcomp-bench-i386) starts instead (with its window where this
# machine can have the i386 Qt packages). With --serve first, the results
# server starts instead (below).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

packages=run
tree="$here/build"
tool=strlcomp-bench
configure=(cmake -S "$here" -B "$tree" -DCMAKE_BUILD_TYPE=Release)
if [[ "${1:-}" == "--i386" ]]; then
  shift
  packages=run-i386
  tree="$here/build-i386"
  tool=strlcomp-bench-i386
  configure=("$here/scripts/configure-i386.sh")
fi

# --serve: the results server on the SQLite file results.sqlite in the
# current folder, with a new token for this machine's own submissions
# (only its hash is stored, so each start makes one). Options follow, e.g.
# --listen=127.0.0.1:9000.
if [[ "${1:-}" == "--serve" ]]; then
  shift
  "$here/scripts/install-deps.sh" run
  "${configure[@]}" >/dev/null
  cmake --build "$tree" --target strlcomp-results-server -j "$(nproc)" >/dev/null
  server="$tree/strlcomp-results-server"
  token="$("$server" token add "local-$(date -u +%Y%m%dT%H%M%SZ)-$$" | tail -n 1)"
  echo "A token for submits from this machine (shown only now):"
  echo "  export STRLCOMP_RESULTS_TOKEN=$token"
  echo "Submit a batch with:  ./run.sh /B --submit=<the URL below>"
  exec "$server" "$@"
fi

"$here/scripts/install-deps.sh" "$packages"
"${configure[@]}" >/dev/null
# The example library too, so that it can be loaded at once (--candidates).
cmake --build "$tree" --target strlcomp-bench strlcomp_example -j "$(nproc)" >/dev/null
exec "$tree/$tool" "$@"
