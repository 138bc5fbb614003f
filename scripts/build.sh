#!/usr/bin/env bash
# Builds the page into dist/ and then the host, which embeds dist/ into the executable.
# The program as it ships goes to build/ (Release); a test build (KV_TEST_AUTOMATION=ON, which
# lets WebDriver drive the window) goes to build-test/, so installing build/ never picks it up.
set -euo pipefail
cd "$(dirname "$0")/.."
npm run build
if [ "${KV_TEST_AUTOMATION:-OFF}" = ON ]; then
  dir=build-test type=RelWithDebInfo
else
  dir=build type=Release
fi
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" -DKV_TEST_AUTOMATION="${KV_TEST_AUTOMATION:-OFF}" \
  -DKV_WERROR="${KV_WERROR:-OFF}"
cmake --build "$dir" -j"${KV_JOBS:-$(nproc)}"
