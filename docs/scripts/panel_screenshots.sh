#!/usr/bin/env bash
# Writes the panel screenshots of the README: docs/hud.png, docs/build-menu.png and
# docs/budget-panel.png, from docs/scripts/panels.txt played on a new city.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
sed "s|SHOTS|$root/docs|g" "$root/docs/scripts/panels.txt" >"$data/panels.txt"
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" "$root/out/release/app/pomerin" \
  --data-dir "$data" --seed 7 --server http://127.0.0.1:9 --script "$data/panels.txt" --frames 3000
