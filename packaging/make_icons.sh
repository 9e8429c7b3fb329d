#!/usr/bin/env bash
# Renders the program's icon into the PNG sizes the desktop and the windows use (needs
# rsvg-convert, Debian package librsvg2-bin). The PNGs are kept in the tree, so a build does not.
set -euo pipefail
cd "$(dirname "$0")/icons"
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" difral2.svg -o "difral2-$size.png"
done
