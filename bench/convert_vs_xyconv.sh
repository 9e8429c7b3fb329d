#!/usr/bin/env bash
# Times difral2-cli's free-xy to xy conversion of a 1,000,000-line pattern against xylib's
# converter on the same file, in the same run, and prints the ratio of the two and the peak
# memory (resident set) of each, with the peak wanted of ours: the file's size, 16 bytes a point
# and 8 MB.
# Usage: [BENCH_DIR=FOLDER] bench/convert_vs_xyconv.sh [BUILD_DIR] [LINES]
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

seconds() {  # best of three wall-clock times of a command writing $out; its peak memory in $peak
  local best=""
  peak=0
  for _ in 1 2 3; do
    local start end t kb
    rm -f "$out"  # a fresh file each time: replacing one costs the file system a flush
    start=$(date +%s.%N)
    /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc -l)
    if [ -z "$best" ] || (( $(echo "$t < $best" | bc -l) )); then best=$t; fi
    kb=$(tail -1 "$work/peak")
    [ "$kb" -gt "$peak" ] && peak=$kb
  done
  echo "$best" >"$work/best"
}

out="$work/ours.txt"
seconds "$cli" convert --quiet --from free-xy --to xy "$work/in.xy" "$out"
ours=$(cat "$work/best") oursPeak=$peak
out="$work/theirs.txt"
seconds xyconv -s -t text "$work/in.xy" "$out"
theirs=$(cat "$work/best") theirsPeak=$peak
points=$(grep -c ',' "$work/ours.txt")
[ "$points" -eq "$lines" ] || { echo "difral2-cli wrote $points points of $lines"; exit 1; }
size=$(stat -c %s "$work/in.xy")
wanted=$(( (size + 16 * lines) / 1024 + 8192 ))
printf 'lines: %d (%d bytes) in %s\n' "$lines" "$size" "$folder"
printf 'difral2-cli convert: %.3f s, peak %d KB (at most %d KB wanted)\n' "$ours" "$oursPeak" "$wanted"
printf 'xyconv: %.3f s, peak %d KB\n' "$theirs" "$theirsPeak"
printf 'ratio: %.3f (at most 0.15 wanted)\n' "$(echo "$ours / $theirs" | bc -l)"
