#!/usr/bin/env bash
# Installs what is missing, builds, and starts Orvane.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh

# The desktop entry and icon for this user, pointing at this build (so the desktop's launcher and task bar
# show Orvane with its icon). Rewritten only when it changed.
apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
icons="${XDG_DATA_HOME:-$HOME/.local/share}/icons/hicolor/scalable/apps"
mkdir -p "$apps" "$icons"
entry=$(sed "s|^Exec=orvane$|Exec=$PWD/build/host/host/orvane|" host/resources/app.orvane.desktop.desktop)
[ "$(cat "$apps/app.orvane.desktop.desktop" 2>/dev/null)" = "$entry" ] || printf '%s\n' "$entry" > "$apps/app.orvane.desktop.desktop"
cmp -s host/resources/app.orvane.desktop.svg "$icons/app.orvane.desktop.svg" || cp host/resources/app.orvane.desktop.svg "$icons/"

exec build/host/host/orvane "$@"
