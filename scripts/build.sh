#!/usr/bin/env bash
# Builds the page into dist/ and then the host, which embeds dist/ into the executable.
set -euo pipefail
cd "$(dirname "$0")/.."
npm run build
cmake -S . -B build -DKV_TEST_AUTOMATION="${KV_TEST_AUTOMATION:-OFF}" -DKV_WERROR="${KV_WERROR:-OFF}"
cmake --build build -j"$(nproc)"
