#!/usr/bin/env bash
# Builds the tool (Release) if needed and starts it with the given switches,
# in the current folder: /B benchmarks all candidates, /V validates them,
# /C first deletes this machine's results files.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

"$here/scripts/install-deps.sh" run
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$here/build" --target strlcomp-bench -j "$(nproc)" >/dev/null
exec "$here/build/strlcomp-bench" "$@"
