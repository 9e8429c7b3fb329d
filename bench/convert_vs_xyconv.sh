#!/usr/bin/env bash
# Times difral2-cli's free-xy to xy conversion of a 1,000,000-line pattern against xylib's
# converter on the same file, in the same run, and prints the ratio of the two.
# Usage: bench/convert_vs_xyconv.sh [BUILD_DIR] [LINES]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build}"
lines="${2:-1000000}"
cli="$build_dir/bin/difral2-cli"
[ -x "$cli" ] || { echo "build difral2-cli first (scripts/build)"; exit 1; }
command -v xyconv >/dev/null || { echo "xyconv is missing: apt-get install libxy-bin"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -v n="$lines" 'BEGIN { srand(7); for (i = 0; i < n; i++) printf "%.4f %.3f\n", 5 + i * 0.0001, 100 + 900 * rand() }' >"$work/in.xy"

seconds() {  # best of three wall-clock times of a command writing $out
  local best=""
  for _ in 1 2 3; do
    local start end t
    rm -f "$out"  # a fresh file each time: replacing one costs the file system a flush
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc -l)
    if [ -z "$best" ] || (( $(echo "$t < $best" | bc -l) )); then best=$t; fi
  done
  echo "$best"
}

out="$work/ours.txt"
ours=$(seconds "$cli" convert --quiet --from free-xy --to xy "$work/in.xy" "$out")
out="$work/theirs.txt"
theirs=$(seconds xyconv -s -t text "$work/in.xy" "$out")
points=$(grep -c ',' "$work/ours.txt")
[ "$points" -eq "$lines" ] || { echo "difral2-cli wrote $points points of $lines"; exit 1; }
printf 'lines: %d\ndifral2-cli convert: %.3f s\nxyconv: %.3f s\nratio: %.3f (at most 0.25 wanted)\n' \
  "$lines" "$ours" "$theirs" "$(echo "$ours / $theirs" | bc -l)"
