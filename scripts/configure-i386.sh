#!/usr/bin/env bash
# Configures the 32-bit build in build-i386/ (Release): with the window
# where this machine has the i386 Qt packages, and otherwise without it,
# after one line that says why.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

window=ON
scripts/install-deps.sh i386-window || window=OFF
cmake --no-warn-unused-cli -S . -B build-i386 -DCMAKE_TOOLCHAIN_FILE=cmake/i386.cmake -DSTRLCOMP_GUI="$window" \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
