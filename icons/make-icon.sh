#!/usr/bin/env bash
# Renders icons/icon.svg into icons/icon.ico with six 32-bit images (256, 128, 64, 48, 32, 16).
# The .ico is committed; run this again only after changing the drawing.
set -euo pipefail
cd "$(dirname "$0")"
convert -background none icon.svg -depth 8 \
  -define icon:auto-resize=256,128,64,48,32,16 icon.ico
