#!/usr/bin/env bash
# Installs everything the project needs on a fresh Debian 12 machine: system packages
# (compiler, CMake, clang-format and clang-tidy, clang-14 and lld-14 for the walk's
# WebAssembly, GTK 3, WebKitGTK 4.1, libraries, Xvfb, Chromium) and the pinned npm packages.
set -euo pipefail
cd "$(dirname "$0")/.."
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
  build-essential cmake pkg-config ca-certificates clang-format clang-tidy clang-14 lld-14 \
  libgtk-3-dev libwebkit2gtk-4.1-dev webkit2gtk-driver \
  libbrotli-dev libpng-dev nlohmann-json3-dev libpcre2-dev libgtest-dev libgmock-dev \
  xvfb xauth xdotool x11-utils libx11-dev imagemagick \
  dbus-x11 dbus-daemon at-spi2-core desktop-file-utils \
  chromium fonts-noto-color-emoji
# The base machine carries Node.js 20 and npm; Debian's own nodejs is only a fallback.
command -v npm >/dev/null || $SUDO apt-get install -y nodejs npm
npm ci --no-audit --no-fund
