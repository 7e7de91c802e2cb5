#!/bin/sh
# render-icons.sh: renders the hicolor PNG icons from the scalable SVG (needs librsvg2-bin).
set -eu
cd "$(dirname "$0")/icons/hicolor"
for size in 16 32 48 64 128 256; do
    mkdir -p "${size}x${size}/apps"
    rsvg-convert -w "$size" -h "$size" scalable/apps/org.vermo.Vermo.svg \
        -o "${size}x${size}/apps/org.vermo.Vermo.png"
done
