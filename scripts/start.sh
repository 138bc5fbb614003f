#!/usr/bin/env bash
# Installs, builds and starts the desktop application.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
KV_TEST_AUTOMATION=OFF scripts/build.sh
exec build/src/kv-analyser
