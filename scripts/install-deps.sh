#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when missing.
# Quiet and idempotent: nothing is asked of apt when everything is there.
set -euo pipefail

packages=(
    cmake ninja-build g++ python3 clang-format
    clang libclang-rt-14-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    wine wine64
    xvfb xauth openbox x11-utils xdotool imagemagick
    tesseract-ocr tesseract-ocr-heb culmus fonts-dejavu-core fonts-sil-ezra
    txt2pdbdoc
    xclip libreoffice-writer-nogui
    cups cups-client printer-driver-cups-pdf poppler-utils
    libharfbuzz-bin
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
