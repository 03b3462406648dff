#!/usr/bin/env bash
# Builds the interface bundle, the sidecar script and the host (which embeds the interface bundle).
# Each step is skipped when its inputs have not changed since the last successful build.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build

changed() {  # changed NAME PATH... : true when the content hash of the paths differs from the last build
  local name=$1; shift
  local sum
  sum=$(find "$@" -type f -not -path '*/node_modules/*' -not -name '*.test.ts' 2>/dev/null | LC_ALL=C sort | xargs -r sha1sum | sha1sum)
  if [ -f "build/.stamp-$name" ] && [ "$(cat "build/.stamp-$name")" = "$sum" ]; then return 1; fi
  echo "$sum" > "build/.stamp-$name.next"
  return 0
}
commit_stamp() { mv "build/.stamp-$1.next" "build/.stamp-$1"; }

# The ML worker's starter models (small ONNX lookups, see the script) are generated, not stored in git.
if [ ! -f ui/public/models/ner/onnx/model.onnx ] || [ scripts/build-ml-models.py -nt ui/public/models/ner/onnx/model.onnx ]; then
  /usr/bin/python3 scripts/build-ml-models.py ui/public/models
fi

if changed ui ui vite.config.ts package-lock.json tsconfig.json || [ ! -f build/ui-dist/index.html ]; then
  echo "[build] interface"
  npx vite build --logLevel warn
  [ -f "build/.stamp-ui.next" ] && commit_stamp ui
fi

if changed sidecar sidecar ui/services ui/news package-lock.json || [ ! -f sidecar/local-api-server.mjs ]; then
  echo "[build] sidecar"
  node sidecar/build.mjs
  [ -f "build/.stamp-sidecar.next" ] && commit_stamp sidecar
fi

echo "[build] host"
[ -f build/host/build.ninja ] || cmake -S . -B build/host -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/host -- -j"$(nproc)" >build/host-build.log 2>&1 || { cat build/host-build.log; exit 1; }
