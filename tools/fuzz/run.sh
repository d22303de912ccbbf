#!/usr/bin/env bash
# Builds every fuzz target (tools/fuzz/fuzz_*.cpp) with clang's libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer (the project's VELMORA_FUZZ
# option), and runs each in turn for a while, starting from its committed
# seeds:
#   tools/fuzz/run.sh [SECONDS] [TARGET...]
# New inputs go to build-fuzz/corpus/<target>; a finding is written to
# build-fuzz/findings/<target>/. Not part of the tests (they replay the seeds).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
secs="${1:-60}"
shift || true
out="$here/build-fuzz"
mkdir -p "$out/findings"
cmake -S "$here" -B "$out/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVELMORA_FUZZ=ON -DVELMORA_BUILD_GUI=OFF -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF >/dev/null

if [ "$#" -gt 0 ]; then targets=("$@"); else
  targets=()
  for f in "$here"/tools/fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
cmake --build "$out/build" -j "$(nproc)" --target "${targets[@]}"
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t" "$out/findings/$t"
  # Files may grow past the old 4 KB cap so that the size limits are reached.
  maxlen=$(grep -o 'fuzz-max-len: [0-9]*' "$here/tools/fuzz/$t.cpp" | awk '{print $2}' || true)
  echo "== $t for ${secs}s" >&2
  "$out/build/tools/fuzz/$t" -max_total_time="$secs" -max_len="${maxlen:-4096}" -print_final_stats=1 \
    -artifact_prefix="$out/findings/$t/" "$out/corpus/$t" "$here/tools/fuzz/corpus/$t" 2>&1 |
    tee "$out/$t.log" | grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY|fuzz check failed)' || true
done
