#!/usr/bin/env bash
# Builds everything and runs the main job: open a snapshot and simulate it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
cd build
for lib in velta.dir/*/*.dll; do
  echo "built snapshot library: $lib"
done
