#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: it starts its own X server, D-Bus session
# and keyring, with a throw-away HOME so nothing touches the user's own data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec dbus-run-session -- bash scripts/test-session.sh "$@"
