#!/usr/bin/env bash
# Small-scale re-run of the file attacks on velmora-cli: interrupted saves,
# parallel new, a calculator's -o beside edit, named pipes at every read
# path, impossible weather years. Prints counts; not part of the tests.
#   tools/attack_files.sh [BUILD_DIR] [ROUNDS_SCALE]
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
scale="${2:-1}"
cli="$(find "$build" -name velmora-cli -type f -perm -u+x | head -1)"
data="$here/data/RefLib8.rdf"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
v() { "$cli" "$@" --refrigerant-data "$data"; }

# 1. Saves killed at random moments: the file always loads, strays do not pile up.
f="$work/kill.vmi"; v new "$f" >/dev/null 2>&1
torn=0; seen=0; n=$((200 * scale))
for ((i = 0; i < n; i++)); do
  v edit "$f" --set "BF=0.$((i % 9 + 1))" >/dev/null 2>&1 &
  pid=$!
  sleep "0.00$((RANDOM % 9))"
  kill -9 "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  v report "$f" >/dev/null 2>&1 || torn=$((torn + 1))
  seen=$((seen + $(find "$work" -name 'kill.vmi.velmora-save-*' | wc -l)))
done
v edit "$f" --set BF=0.15 >/dev/null 2>&1
strays=$(find "$work" -name 'kill.vmi.velmora-save-*' | wc -l)
echo "interrupted saves: $n, unloadable afterwards: $torn, strays seen between saves (summed): $seen, left after the next save: $strays"

# 2. Four parallel new of one name: exactly one wins.
n=$((50 * scale)); good=0
for ((i = 0; i < n; i++)); do
  rm -f "$work/race.vmi"; pids=()
  for k in 1 2 3 4; do v new "$work/race.vmi" >/dev/null 2>&1 & pids+=($!); done
  won=0; for p in "${pids[@]}"; do wait "$p" && won=$((won + 1)); done
  [ "$won" -eq 1 ] && good=$((good + 1))
done
echo "parallel new: $good of $n rounds with exactly one success"

# 3. water -o FILE beside edit FILE: both land.
n=$((50 * scale)); lost=0; f="$work/both.vmi"
for ((i = 0; i < n; i++)); do
  v new "$f" --force >/dev/null 2>&1
  v edit "$f" --set BF=0.2 >/dev/null 2>&1 & a=$!
  v water --spec "$f" --inlet 7 -o "$f" >/dev/null 2>&1 & b=$!
  wait "$a"; wait "$b"
  grep -q '^BF=0.200' "$f" && grep -q '^Supply Temperature=7.000' "$f" || lost=$((lost + 1))
done
echo "water -o beside edit: $lost of $n rounds lost an edit"

# 4. A named pipe at every path the command line reads or writes.
fifo="$work/pipe"; mkfifo "$fifo"
loc="$work/loc"; mkdir -p "$loc"; cp "$here/data/Regions.idx" "$here/data/+All.wdb" "$loc/"
spec="$work/s.vmi"; v new "$spec" >/dev/null 2>&1
hangs=0; tried=0
try() { tried=$((tried + 1)); timeout 5 "$@" >/dev/null 2>&1 </dev/null; [ $? -eq 124 ] && { hangs=$((hangs + 1)); echo "  hangs: $*"; }; }
try v report "$fifo"
try v edit "$fifo" --set BF=0.2
try v edit "$spec" --set BF=0.2 -o "$fifo"
try v water --spec "$fifo" --flow 2
try v water --flow 2 -o "$fifo"
try v report "$spec" --pdf "$fifo"
try "$cli" refrig R22 --temp 5 --refrigerant-data "$fifo"
try v pipe 3.5 --pipe-table "$fifo"
try v water --flow 2 --pipe-table "$fifo"
try "$cli" climate "$fifo"
try v new "$fifo"
mv "$loc/Regions.idx" "$loc/Regions.idx.real"; mkfifo "$loc/Regions.idx"
try "$cli" location Denver --locations-dir "$loc"
rm "$loc/Regions.idx"; mv "$loc/Regions.idx.real" "$loc/Regions.idx"
mv "$loc/+All.wdb" "$loc/all.real"; mkfifo "$loc/+All.wdb"
try "$cli" location Denver --locations-dir "$loc"
echo "named pipes: $tried read/write paths tried, $hangs hung"

# 5. Impossible weather years: refused (non-zero), never screened as passed.
epw="$(ls "$here"/tests/data/weather/*.epw | head -1)"
bad=0; taken=0
awk -F, 'BEGIN{OFS=","} /^[0-9]/ && NF>30 {$8="60.0"} {print}' "$epw" > "$work/wet.epw"
awk -F, 'BEGIN{OFS=","} /^[0-9]/ && NF>30 {$7="-0"; $8="-5.0"} {print}' "$epw" > "$work/zero.epw"
sed -E '/^[0-9]/ s/([0-9])\.([0-9])/\1,\2/g' "$epw" > "$work/comma.epw"
awk -F, 'BEGIN{OFS=","} /^[0-9]/ && NF>30 {$22="500"} {print}' "$epw" > "$work/wind.epw"
for y in wet comma wind; do
  bad=$((bad + 1))
  if "$cli" climate "$work/$y.epw" --json >/dev/null 2>&1; then taken=$((taken + 1)); echo "  taken: $y"; fi
done
zero=$("$cli" climate "$work/zero.epw" --json 2>/dev/null | grep -o '"passed": *[a-z]*' | head -1)
echo "impossible weather years: $bad tried, $taken taken; all dry bulbs -0: ${zero:-refused}"
