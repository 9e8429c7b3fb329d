#!/usr/bin/env bash
# Writes the fuzz targets' seeds into tests/fuzz/seeds/: the output of our own writers (through
# difral2-cli of the ordinary build), and, for the formats we only read, small files laid out
# as our reader tests build them. Run it again when a writer changes: scripts/fuzz uses the
# seeds as they are committed.
#   tests/fuzz/make_seeds.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
cli="$(realpath "${1:-build}")/bin/difral2-cli"
seeds=tests/fuzz/seeds
rm -rf "$seeds"
mkdir -p "$seeds"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A small pattern: 40 points of a peak on a background, with a title line.
python3 - "$work/in.txt" <<'PY'
import math, sys
with open(sys.argv[1], "w") as f:
    for i in range(40):
        x = 20 + 0.02 * i
        f.write("%.2f %.1f\n" % (x, 100 + 900 * math.exp(-((x - 20.4) / 0.06) ** 2)))
PY

seed() {  # seed TARGET NAME < bytes
  mkdir -p "$seeds/$1"
  cat >"$seeds/$1/$2"
}
for id in dbws gsas-esd gsas-std lhpm udf riet7 scintag siemens cpi wppf1 wppf2 y xy xyz xye dplot; do
  "$cli" convert --quiet --from free-xy --to "$id" --start 20 --step 0.02 "$work/in.txt" \
    "$work/$id.out"
done
for id in dbws gsas-esd gsas-std lhpm udf riet7 scintag siemens cpi y xy xyz xye dplot; do
  seed "format_$id" "$id" <"$work/$id.out"
done
for id in wppf1 wppf2; do seed format_wppf "$id" <"$work/$id.out"; done
for reader in line-y line-xy line-xyz free-y free-xy free-xyz text; do
  for id in y xy xyz xye; do seed "format_$reader" "$id" <"$work/$id.out"; done
  seed "format_$reader" plain <"$work/in.txt"
done
# The text readers' targets take a first byte that picks how they read.
for target in free_field lines; do
  for id in xy gsas-esd dbws; do
    { printf '\x05'; cat "$work/$id.out"; } | seed "$target" "$id"
  done
done

# GSAS FXYE, which we only read: the title, a comment, the BANK line, X (centidegrees), Y, sigma.
{
  printf 'Quartz scan\r\n# a comment\r\nBANK 1 40 40 CONS 2000.0 2.0 0 0 FXYE\r\n'
  awk '{ printf " %.6f %.6f %.6f\r\n", $1 * 100, $2, sqrt($2) }' "$work/in.txt"
} | seed format_gsas-fxye fxye

# Binary formats we only read.
python3 - "$seeds" <<'PY'
import os, struct, sys
seeds = sys.argv[1]
def put(target, name, data):
    os.makedirs(os.path.join(seeds, target), exist_ok=True)
    with open(os.path.join(seeds, target, name), "wb") as f:
        f.write(data)
counts = [100, 120, 180, 400, 900, 400, 180, 120, 100, 90]
# Philips RD: version, step, start and end doubles at bytes 215, 223, 231, words from 251.
rd = bytearray(250)
rd[0:2] = b"V3"
rd[214:238] = struct.pack("<ddd", 0.02, 20.0, 20.18)
put("format_rd", "rd", bytes(rd) + b"".join(struct.pack("<H", int(c ** 0.5 * 10)) for c in counts))
# MXP18: a 1024-byte header text, then X and Y of each point as big-endian 32-bit integers.
header = b"MXP18 scan START= 200000 STOPA= 201800 STEPW= 200"
mxp = header + bytes(1024 - len(header))
mxp += b"".join(struct.pack(">ii", 200000 + 200 * i, c) for i, c in enumerate(counts))
put("format_mxp18", "mxp18", mxp)
# Bruker RAW version 4: one range without records, float counts.
raw = bytearray(61 + 160)
raw[0:7] = b"RAW4.00"
raw[65:69] = struct.pack("<I", len(counts))
raw[133:149] = struct.pack("<dd", 20.0, 0.02)
raw[153:157] = struct.pack("<f", 1.0)
put("format_bruker-raw", "raw4", bytes(raw) + b"".join(struct.pack("<f", c) for c in counts))
PY

# Reflection files: a REFLIST file and an HSTDMP listing for the GSAS converters (first byte:
# even for REFLIST, odd for HSTDMP), and the three decimation readers' layouts (first byte 0
# FULLPROF, 1 GSAS, 2 SHELX) with the records our SHELX writer makes.
printf '\x06 1 2 3 0 0 0 0 84.6 2.2 0 0\r\n 2 0 0 0 0 0 0 12.5 0.7 0 0\r\n0 0 0\r\n' |
  seed gsas_listings reflist
{
  printf '\x01 GSAS listing\r\n    Program HSTDMP Version 1\r\n'
  for i in 1 2 3 4 5 6 7 8 9 10; do printf ' heading %s\r\n' "$i"; done
  printf ' RecNo Code Theta  I(obs)\r\n     1    1  10.000  152.0  150.1\r\n'
  printf '     2    1  10.020  149.0  148.7\r\n'
} | seed gsas_listings hstdmp
printf '\x00 title\r\n   1   0   0 1234.56   12.30\r\n   0   1   1   10.00    1.00\r\n' |
  seed decimation fou
printf '\x01 1 0 0 0 0 0 0 84.6 2.2 0 0\r\n 0 1 1 0 0 0 0 12.5 0.7 0 0\r\n0 0 0\r\n' |
  seed decimation rfl
printf '\x02   1   0   0   1235.     12.   2\r\n   0   1   1     20.      0.   1\r\n   0   0   0      0.      0.   0\r\n' |
  seed decimation hkl

# mirlix: input files as the workbench writes them, and symbols of every system.
printf 'Difral-- silicon\r\n 1.540562 \r\nF d -3 m\r\n5.4307  5.4307  5.4307  90  90  90\r\n 60 \r\n' |
  seed mirlix_deck silicon
printf 'quartz\r\n .71073 \r\nP 32 2 1\r\n4.913 4.913 5.405 90 90 120\r\n 40 \r\n' |
  seed mirlix_deck quartz
printf 'monoclinic\r\n1.54\r\nP 1 21/c 1\r\n5.1 7.2 6.3 90 103.5 90\r\n50\r\n' |
  seed mirlix_deck monoclinic
n=0
for symbol in "P -1" "P 1 21/c 1" "C 2/c" "P n m a" "F d d d" "I 41/a m d" "P 4/n b m" "R -3 c" \
  "P 63/m m c" "P 32 2 1" "F d -3 m" "I a -3 d" "P m -3 n"; do
  n=$((n + 1))
  printf '%s' "$symbol" | seed mirlix_symbol "symbol$n"
done
echo "seeds written to $seeds"
