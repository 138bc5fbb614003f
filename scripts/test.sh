#!/usr/bin/env bash
# Installs, builds and runs every test: page unit tests, browser tests in headless Chromium,
# host unit tests and the desktop tests of the real window under Xvfb (all through CTest).
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${KV_SKIP_SETUP:-0}" = 1 ] || scripts/setup.sh
KV_TEST_AUTOMATION=ON scripts/build.sh
mkdir -p test-artifacts
npm run test:page
npm run test:browser
ctest --test-dir build --output-on-failure -j"$(nproc)"
