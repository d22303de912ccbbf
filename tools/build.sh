#!/usr/bin/env bash
# Configures and builds Velmora in build/ with every core:
#   tools/build.sh            everything (programs, tests, benchmarks)
#   tools/build.sh TARGET...  only those targets and what they need
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
if [ "$#" -gt 0 ]; then
  cmake --build "$here/build" -j "$(nproc)" --target "$@"
else
  cmake --build "$here/build" -j "$(nproc)"
fi
