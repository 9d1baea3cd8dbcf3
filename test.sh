#!/usr/bin/env bash
# Builds both builds (x86-64 and i386, each with the window; i386 without
# it where this machine cannot have its Qt) and runs every test. The last
# line is the summary.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"
jobs="$(nproc)"

fail() { echo "test.sh: FAILED: $*"; exit 1; }

scripts/install-deps.sh test || fail "missing packages"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null || fail "configure x86-64"
scripts/configure-i386.sh || fail "configure i386"
cmake --build build -j "$jobs" || fail "build x86-64"
cmake --build build-i386 -j "$jobs" || fail "build i386"

# --- Reliability gates (1/2): the sanitizer build --------------------------
# Every test that needs no display, built again under AddressSanitizer and
# UndefinedBehaviorSanitizer; any report ends the test that caused it. GCC
# warns of uninitialised values inside the instrumented standard headers
# that are not there, so that one warning is left out here. The processor
# fault signals stay with the program's own fault guard, so that a fault
# outside any guard ends a test by its signal, as it does without the
# sanitizers. Its C++ is optimised at -O1 with line tables only: the checks
# are the same as at -O3 (the instrumentation is added whatever the level,
# and less optimisation removes fewer accesses), the reports still name
# function, file and line, and the build costs a third of what -O3 with
# full debug information did. NDEBUG stays, as in the other builds. The C
# candidate libraries keep the release level, whose function alignment the
# tests' expected lines show. The bench/ programs are not built here:
# nothing runs them in this build.
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g1"
cmake -S . -B build-asan -DSTRLCOMP_GUI=OFF -DSTRLCOMP_BENCH=OFF -DCMAKE_BUILD_TYPE=Release \
      "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" "-DCMAKE_C_FLAGS=$sanitize" \
      "-DCMAKE_CXX_FLAGS=$sanitize -Wno-maybe-uninitialized" \
      "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null || fail "configure asan"
cmake --build build-asan -j "$jobs" || fail "build asan"
export ASAN_OPTIONS="detect_leaks=1:handle_segv=0:handle_sigbus=0:handle_sigill=0:handle_sigfpe=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# --- end of the sanitizer build; its tests run with the others below -------

status=0
summary=()
for tree in build build-i386 build-asan; do
  log="$tree/ctest.log"
  if ctest --test-dir "$tree" -j "$jobs" --output-on-failure --timeout 900 >"$log" 2>&1; then
    summary+=("$tree: $(grep -E 'tests passed' "$log" | tail -n 1)")
  else
    cat "$log"
    summary+=("$tree: $(grep -E 'tests passed|tests failed' "$log" | tail -n 1)")
    status=1
  fi
done

# --- Reliability gates (2/2): bounded fuzzing -------------------------------
# Each fuzz target runs a few seconds from its seed corpus (fuzz/run.sh).
mkdir -p build-fuzz
if fuzz/run.sh 6 | tee build-fuzz/run.log; then
  summary+=("$(tail -n 1 build-fuzz/run.log)")
else
  summary+=("fuzz: FAILED ($(grep -c 'FAILED' build-fuzz/run.log) targets)")
  status=1
fi
# --- end of the reliability gates -------------------------------------------

for line in "${summary[@]}"; do echo "$line"; done
if [[ $status -eq 0 ]]; then
  echo "test.sh: PASSED (${summary[*]})"
else
  echo "test.sh: FAILED (${summary[*]})"
fi
exit $status
