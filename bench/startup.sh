#!/usr/bin/env bash
# Runs the start-up benchmark headless: its own D-Bus session, X server, keyring and throw-away HOME.
set -euo pipefail
cd "$(dirname "$0")/.."
exec dbus-run-session -- bash -c '
  export HOME=$(mktemp -d /tmp/orvane-bench-home.XXXXXX) XDG_RUNTIME_DIR=$(mktemp -d /tmp/orvane-bench-run.XXXXXX)
  chmod 700 "$XDG_RUNTIME_DIR"; mkdir -p "$HOME/.cache" "$HOME/.local/share"
  n=$(( 200 + RANDOM % 100 )); Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
  trap "kill $xvfb 2>/dev/null; rm -rf \"$HOME\" \"$XDG_RUNTIME_DIR\"" EXIT
  export DISPLAY=":$n" GDK_BACKEND=x11 NO_AT_BRIDGE=1 LIBGL_ALWAYS_SOFTWARE=1
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  echo -n bench | gnome-keyring-daemon --login >/dev/null 2>&1
  eval "$(gnome-keyring-daemon --start --components=secrets 2>/dev/null | sed "s/^/export /")"
  node bench/startup.mjs
'
