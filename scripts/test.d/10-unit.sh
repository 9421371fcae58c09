#!/usr/bin/env bash
# Native build of the engine, the lexer library and the tools; unit and
# example-file tests through CTest.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset linux
cmake --build --preset linux -j"$(nproc)"
ctest --preset linux -j"$(nproc)"
