#!/usr/bin/env bash
# Builds every fuzz target (tools/fuzz/fuzz_*.cpp) with clang's libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs each in turn for
# a while, starting from its committed seeds:
#   tools/fuzz/run.sh [SECONDS] [TARGET...]
# New inputs go to build-fuzz/corpus/<target>; a finding is written to
# build-fuzz/findings/<target>/. Not part of the tests (they replay the seeds).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
secs="${1:-60}"
shift || true
out="$here/build-fuzz"
obj="$out/obj"
mkdir -p "$obj" "$out/findings"
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -DSI_CONVERT_ICU
       -DVELMORA_VERSION_STRING=\"fuzz\" -DVELMORA_VERSION_MAJOR=1 -DVELMORA_VERSION_MINOR=0
       -DVELMORA_VERSION_PATCH=0 -DVELMORA_VERSION_TWEAK=0
       -I"$here/src/core" -I"$here/src/cli" -I"$here/tools/fuzz" $(pkg-config --cflags simpleini))
san=(-fsanitize=address,undefined -fno-sanitize-recover=undefined)

# The core and the command line, compiled once for every target.
sources=$(find "$here/src/core" "$here/src/cli" -name '*.cpp' ! -name main.cpp)
objects=()
for src in $sources; do
  o="$obj/$(echo "${src#$here/}" | tr '/' '_').o"
  objects+=("$o")
  if [ ! -f "$o" ] || [ "$src" -nt "$o" ]; then
    echo "compiling ${src#$here/}" >&2
    clang++ "${flags[@]}" "${san[@]}" -fsanitize=fuzzer-no-link -c "$src" -o "$o"
  fi
done

if [ "$#" -gt 0 ]; then targets=("$@"); else
  targets=()
  for f in "$here"/tools/fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
for t in "${targets[@]}"; do
  clang++ "${flags[@]}" "${san[@]}" -fsanitize=fuzzer "$here/tools/fuzz/$t.cpp" "${objects[@]}" \
    $(pkg-config --libs simpleini) -o "$out/$t"
  mkdir -p "$out/corpus/$t" "$out/findings/$t"
  # Files may grow past the old 4 KB cap so that the size limits are reached.
  maxlen=$(grep -o 'fuzz-max-len: [0-9]*' "$here/tools/fuzz/$t.cpp" | awk '{print $2}' || true)
  echo "== $t for ${secs}s" >&2
  "$out/$t" -max_total_time="$secs" -max_len="${maxlen:-4096}" -print_final_stats=1 \
    -artifact_prefix="$out/findings/$t/" "$out/corpus/$t" "$here/tools/fuzz/corpus/$t" 2>&1 |
    tee "$out/$t.log" | grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY|fuzz check failed)' || true
done
