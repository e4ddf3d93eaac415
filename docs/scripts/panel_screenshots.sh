#!/usr/bin/env bash
# Writes the panel screenshots of the README: the HUD, the build menu and the budget panel.
#   docs/scripts/panel_screenshots.sh [SIZE]   (SIZE like 1920x1080; default 1280x720)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
size="${1:-1280x720}"
shots="$root/docs"
[[ "$size" == 1280x720 ]] || shots="$(mktemp -d)"
data="$(mktemp -d)"
script="$data/panels.txt"
sed "s|SHOTS|$shots|g" "$root/docs/scripts/panels.txt" >"$script"
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 ${size}x24" "$root/out/release/app/pomerin" \
  --data-dir "$data" --seed 7 --server http://127.0.0.1:9 --script "$script" --frames 3000
rm -rf "$data"
echo "screenshots in $shots"
