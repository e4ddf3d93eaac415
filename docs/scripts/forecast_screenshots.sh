#!/usr/bin/env bash
# Writes the forecast and overlay screenshots of the README: docs/forecast.png,
# docs/overlay-fire.png and docs/overlay-placing.png. Builds the town of docs/scripts/town.txt
# headless, gives it the money for one more public building, then plays
# docs/scripts/forecast.txt in a window under Xvfb.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
game="${1:-$root/out/release/app/pomerin}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
{ cat "$root/docs/scripts/town.txt"; printf 'save\nquit\n'; } >"$data/town.txt"
"$game" --headless --data-dir "$data" --seed 7 --server http://127.0.0.1:9 \
  --script "$data/town.txt" >/dev/null 2>&1
python3 - "$data/PlayerData.json" <<'PY'
import json, sys
path = sys.argv[1]
city = json.load(open(path))
city["Money"] = 9000  # a hospital to place
json.dump(city, open(path, "w"), separators=(",", ":"))
PY
sed "s|SHOTS|$root/docs|g" "$root/docs/scripts/forecast.txt" >"$data/forecast.txt"
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$data" \
  --seed 7 --server http://127.0.0.1:9 --script "$data/forecast.txt" --frames 4000 >/dev/null 2>&1
echo "written: docs/forecast.png docs/overlay-fire.png docs/overlay-placing.png"
