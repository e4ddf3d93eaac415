#!/usr/bin/env bash
# Builds everything needed and starts the game. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
exec "$root/out/release/app/pomerin" "$@"
