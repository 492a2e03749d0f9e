#!/usr/bin/env bash
# Configures and builds one tree: native (sanitized, with tests), win
# (MinGW-w64: belvane.exe and the Windows tests), fuzz (clang, libFuzzer)
# or bench (optimised benchmarks).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
tree="${1:?usage: build.sh native|win|fuzz|bench}"
shift
# BUILD_JOBS lets several builds share one machine.
jobs="${BUILD_JOBS:-$(nproc)}"
case "$tree" in
    native) args=(-DCMAKE_BUILD_TYPE=Debug -DBELVANE_SANITIZE=ON) ;;
    win) # The book is compiled by a bookc built for this machine (build/host).
         cmake -S . -B build/host -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
         cmake --build build/host --target bookc -j "$jobs"
         args=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
               -DBELVANE_BOOKC="$root/build/host/tools/bookc") ;;
    fuzz) args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBELVANE_FUZZ=ON
                -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
    bench) args=(-DCMAKE_BUILD_TYPE=Release) ;;
    *) echo "unknown tree: $tree" >&2; exit 2 ;;
esac
# The Windows tree runs test executables at build time only through Wine.
source scripts/wine-env.sh
cmake -S . -B "build/$tree" -G Ninja --no-warn-unused-cli "${args[@]}" "$@" >/dev/null
cmake --build "build/$tree" -j "$jobs"
