#!/usr/bin/env bash
# Kintrellis.dll under Wine: the host program of tests/wine plays the editor
# (headless, null display driver) and checks the DLL through the real Windows
# API. Configure and build are no-ops when the windows stage built already.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset windows-x64 >/dev/null
cmake --build --preset windows-x64 -j"$(nproc)"
bash tests/wine/run-host.sh build/windows-x64
