#!/usr/bin/env bash
# Times difral2-cli's free-xy to xy conversion of a 1,000,000-line pattern against xylib's
# converter on the same file, in the same run, and prints the ratio of the two and the peak
# memory (resident set) of each, with the peak wanted of ours: the file's size, 16 bytes a point
# and 8 MB.
# Usage: [BENCH_DIR=FOLDER] [RUNS=N] bench/convert_vs_xyconv.sh [BUILD_DIR] [LINES]
# Each program's best of RUNS runs (default 3) is taken; more runs steady the figures on a busy
# machine.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build}"
lines="${2:-1000000}"
cli="$build_dir/bin/difral2-cli"
[ -x "$cli" ] || { echo "build difral2-cli first (scripts/build)"; exit 1; }
command -v xyconv >/dev/null || { echo "xyconv is missing: apt-get install libxy-bin"; exit 1; }

# The files go to a RAM folder where there is one: our writer flushes its file to the disk before
# it replaces the old one (xyconv does not), and on a disk that flush times the disk, not the
# program. BENCH_DIR names another folder, where the flush counts too.
folder="${BENCH_DIR:-}"
if [ -z "$folder" ]; then
  folder=/tmp
  [ -d /dev/shm ] && [ -w /dev/shm ] && folder=/dev/shm
fi
work=$(mktemp -d -p "$folder")
trap 'rm -rf "$work"' EXIT
awk -v n="$lines" 'BEGIN { srand(7); for (i = 0; i < n; i++) printf "%.4f %.3f\n", 5 + i * 0.0001, 100 + 900 * rand() }' >"$work/in.xy"

runs="${RUNS:-3}"
# One timed run of a command writing $1 (the rest is the command): its wall-clock seconds in
# $seconds and its peak memory in KB in $kb.
timed() {
  local out=$1 start end
  shift
  rm -f "$out"  # a fresh file each time: replacing one costs the file system a flush
  start=$(date +%s.%N)
  /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null 2>&1
  end=$(date +%s.%N)
  seconds=$(echo "$end - $start" | bc -l)
  kb=$(tail -1 "$work/peak")
}
# The two programs take turns, so that a busy spell of the machine slows both alike; each keeps
# its best time and its largest peak.
ours="" theirs="" oursPeak=0 theirsPeak=0
for _ in $(seq "$runs"); do
  timed "$work/ours.txt" "$cli" convert --quiet --from free-xy --to xy "$work/in.xy" "$work/ours.txt"
  if [ -z "$ours" ] || (( $(echo "$seconds < $ours" | bc -l) )); then ours=$seconds; fi
  [ "$kb" -gt "$oursPeak" ] && oursPeak=$kb
  timed "$work/theirs.txt" xyconv -s -t text "$work/in.xy" "$work/theirs.txt"
  if [ -z "$theirs" ] || (( $(echo "$seconds < $theirs" | bc -l) )); then theirs=$seconds; fi
  [ "$kb" -gt "$theirsPeak" ] && theirsPeak=$kb
done
points=$(grep -c ',' "$work/ours.txt")
[ "$points" -eq "$lines" ] || { echo "difral2-cli wrote $points points of $lines"; exit 1; }
size=$(stat -c %s "$work/in.xy")
wanted=$(( (size + 16 * lines) / 1024 + 8192 ))
printf 'lines: %d (%d bytes) in %s, best of %d runs\n' "$lines" "$size" "$folder" "$runs"
printf 'difral2-cli convert: %.3f s, peak %d KB (at most %d KB wanted)\n' "$ours" "$oursPeak" "$wanted"
printf 'xyconv: %.3f s, peak %d KB\n' "$theirs" "$theirsPeak"
printf 'ratio: %.3f (at most 0.15 wanted)\n' "$(echo "$ours / $theirs" | bc -l)"
