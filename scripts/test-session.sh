#!/usr/bin/env bash
# Runs inside a private D-Bus session (see test.sh): starts Xvfb and gnome-keyring, then each test suite.
set -uo pipefail
cd "$(dirname "$0")/.."
REPO=$PWD

export ORVANE_TEST_HOME=${ORVANE_TEST_HOME:-$(mktemp -d /tmp/orvane-test-home.XXXXXX)}
export REAL_HOME=$HOME
export npm_config_cache=${npm_config_cache:-$HOME/.npm} npm_config_update_notifier=false
export HOME=$ORVANE_TEST_HOME
export XDG_RUNTIME_DIR=$HOME/run
export XDG_DATA_HOME=$HOME/.local/share XDG_STATE_HOME=$HOME/.local/state XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
chmod 700 "$XDG_RUNTIME_DIR"

# X server for the real host windows.
DISPLAY_NUM=$(( 90 + RANDOM % 100 ))
Xvfb ":$DISPLAY_NUM" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
export DISPLAY=":$DISPLAY_NUM"
export GDK_BACKEND=x11 NO_AT_BRIDGE=1 LIBGL_ALWAYS_SOFTWARE=1
trap 'kill $XVFB_PID 2>/dev/null' EXIT
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Secret Service: a real gnome-keyring-daemon, unlocked with a throw-away password.
echo -n "orvane-test" | gnome-keyring-daemon --login >/dev/null 2>&1
eval "$(gnome-keyring-daemon --start --components=secrets 2>/dev/null | sed 's/^/export /')"

passed=0; failed=0; failed_names=()
run_suite() {  # run_suite NAME COMMAND...
  local name=$1; shift
  echo
  echo "=== $name ==="
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); failed_names+=("$name"); fi
}

# Every suite has an outer time limit and node tests a per-test one, so a hung test fails the run instead of
# eating the CI budget. The per-test limit also bounds each test file as a whole: the map layer file walks every
# variant's layers and needs several minutes on a loaded machine.
NODE_TEST=(timeout --kill-after=30 2400 node --test --test-concurrency=1 --test-reporter=dot --test-timeout=600000)
run_suite "host (ctest)" timeout --kill-after=30 1200 ctest --test-dir build/host --output-on-failure -j2 --timeout 300
run_suite "interface units (vitest)" timeout --kill-after=30 900 npx vitest run --reporter=dot
has_tests() { find "$1" -name '*.test.mjs' -not -path '*/node_modules/*' 2>/dev/null | grep -q .; }
if has_tests sidecar; then
  run_suite "sidecar (node --test)" "${NODE_TEST[@]}" sidecar/
fi
if has_tests tests/browser; then
  run_suite "browser (chromium)" "${NODE_TEST[@]}" tests/browser/
fi
if has_tests tests/host; then
  run_suite "real host (WebKitGTK)" "${NODE_TEST[@]}" tests/host/
fi

echo
[ ${#failed_names[@]} -eq 0 ] || echo "failed suites: ${failed_names[*]}"
echo "suites: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
