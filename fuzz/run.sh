#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and gives each a short bounded run from its
# seed corpus: all of them in build-fuzz/ (x86-64), and the candidates'
# target once more in build-fuzz-i386/, where it runs the 32-bit machine
# code. Prints one line per run with the executions it made; exits
# non-zero when a target fails to build or finds a fault.
#
#   fuzz/run.sh [seconds per run]     (default 6)
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
seconds="${1:-6}"
targets=(fuzz_report_analysis fuzz_command_line fuzz_results_file fuzz_version_numbers fuzz_candidates
         fuzz_compare_reader fuzz_results_json)
sanitize="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -g"

# build_tree <folder> <machine flag or ""> <targets...>
build_tree() {
  local build="$1" machine="$2"
  shift 2
  mkdir -p "$build"
  cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
        -DSTRLCOMP_GUI=OFF -DSTRLCOMP_TESTS=OFF -DSTRLCOMP_FUZZ=ON \
        "-DCMAKE_C_FLAGS=$machine $sanitize" "-DCMAKE_CXX_FLAGS=$machine $sanitize" \
        "-DCMAKE_ASM_FLAGS=$machine -g" "-DCMAKE_EXE_LINKER_FLAGS=$machine" >"$build/configure.log" 2>&1 \
    || { cat "$build/configure.log"; echo "fuzz: configure of $build failed"; return 1; }
  cmake --build "$build" -j "$(nproc)" --target "$@" >"$build/build.log" 2>&1 \
    || { cat "$build/build.log"; echo "fuzz: build in $build failed"; return 1; }
}

build_tree build-fuzz "" "${targets[@]}" || exit 1
build_tree build-fuzz-i386 -m32 fuzz_candidates || exit 1

# Scratch files of the targets go to memory where there is some.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm

status=0
total=0
for run in "${targets[@]/#/build-fuzz:}" build-fuzz-i386:fuzz_candidates; do
  build="${run%%:*}"
  target="${run#*:}"
  work="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  mkdir -p "$work" "$artifacts"
  log="$build/$target.log"
  # New inputs go to the work folder; the seeds in the tree stay as they are.
  if "$build/fuzz/$target" "$work" "fuzz/corpus/$target" -max_total_time="$seconds" -timeout=10 \
       -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" >"$log" 2>&1; then
    verdict=ok
  else
    verdict=FAILED
    status=1
    tail -n 40 "$log"
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  total=$((total + ${runs:-0}))
  echo "fuzz: $build/$target $verdict, ${runs:-0} executions in ${seconds}s"
done
echo "fuzz: $total executions in all"
exit $status
