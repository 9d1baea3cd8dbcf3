#!/usr/bin/env bash
# Builds both builds (x86-64 with the window, i386 without it) and runs
# every test. The last line is the summary.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"
jobs="$(nproc)"

fail() { echo "test.sh: FAILED: $*"; exit 1; }

scripts/install-deps.sh test || fail "missing packages"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null || fail "configure x86-64"
cmake -S . -B build-i386 -DCMAKE_TOOLCHAIN_FILE=cmake/i386.cmake -DSTRLCOMP_GUI=OFF \
      -DCMAKE_BUILD_TYPE=Release >/dev/null || fail "configure i386"
cmake --build build -j "$jobs" || fail "build x86-64"
cmake --build build-i386 -j "$jobs" || fail "build i386"

status=0
summary=()
for tree in build build-i386; do
  log="$tree/ctest.log"
  if ctest --test-dir "$tree" -j "$jobs" --output-on-failure --timeout 900 >"$log" 2>&1; then
    summary+=("$tree: $(grep -E 'tests passed' "$log" | tail -n 1)")
  else
    cat "$log"
    summary+=("$tree: $(grep -E 'tests passed|tests failed' "$log" | tail -n 1)")
    status=1
  fi
done

for line in "${summary[@]}"; do echo "$line"; done
if [[ $status -eq 0 ]]; then
  echo "test.sh: PASSED (${summary[*]})"
else
  echo "test.sh: FAILED (${summary[*]})"
fi
exit $status
