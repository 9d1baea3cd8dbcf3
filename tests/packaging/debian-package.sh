#!/usr/bin/env bash
# debian-package.sh BUILD VERSION: `cpack -G DEB` makes the package with
# its dependencies found by shlibdeps, holding the installed tree under
# /usr, its stripped tool still knowing its version, and lintian finds no
# error in it. The contents and lintian's findings are printed.
set -euo pipefail
build=$1 version=$2
scratch="$(mktemp -d /tmp/strlcomp-deb-XXXXXX)"
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G DEB -B "$scratch" >/dev/null)
packages=("$scratch"/strlcomp-bench_"$version"_*.deb)
deb="${packages[0]}"
[[ -f $deb ]] || { echo "cpack made no package:"; ls "$scratch"; exit 1; }

echo "== dpkg-deb -c $(basename "$deb")"
dpkg-deb -c "$deb"
echo "== control"
dpkg-deb -f "$deb" Package Version Architecture Section Depends

depends="$(dpkg-deb -f "$deb" Depends)"
for library in libc6 libstdc++6 libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins libxcb1 fonts-liberation \
               libsqlite3-0 libpq5 libcpp-httplib0.11; do
  [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] || { echo "Depends lacks $library"; exit 1; }
done
contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for path in ./usr/bin/strlcomp-bench ./usr/share/man/man1/strlcomp-bench.1.gz \
            ./usr/share/bash-completion/completions/strlcomp-bench ./usr/share/applications/strlcomp-bench.desktop \
            ./usr/share/icons/hicolor/48x48/apps/strlcomp-bench.png ./usr/share/doc/strlcomp-bench/copyright \
            ./usr/lib/strlcomp-bench/examples/libstrlcomp-example.so ./usr/include/strlcomp-bench/StrLCompCandidate.h \
            ./usr/bin/strlcomp-results-server ./usr/lib/systemd/system/strlcomp-results-server.service; do
  grep -qxF "$path" <<<"$contents" || { echo "the package lacks $path"; exit 1; }
done

dpkg-deb -x "$deb" "$scratch/root"
first="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$scratch/root/usr/bin/strlcomp-bench" --version | head -n 1)"
[[ $first == "strlcomp-bench $version" ]] || { echo "the packaged tool's --version says: $first"; exit 1; }

echo "== lintian"
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "debian-package.sh: $(basename "$deb") built, listed and passed lintian without errors"
