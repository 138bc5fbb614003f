#!/usr/bin/env bash
# Installs, builds and runs every test: page unit tests, browser tests in headless Chromium,
# host unit tests and the desktop tests of the real window under Xvfb (all through CTest), after
# building the host twice, warnings as errors: the test build and the Release build.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${KV_SKIP_SETUP:-0}" = 1 ] || scripts/setup.sh
KV_TEST_AUTOMATION=ON KV_WERROR=ON scripts/build.sh
# The Release configuration, as packagers build it, must compile without a warning too; the
# tests run once, on the main build.
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DKV_WERROR=ON
cmake --build build-release -j"$(nproc)"
mkdir -p test-artifacts
npm run test:page
npm run test:browser
ctest --test-dir build --output-on-failure -j"$(nproc)"
