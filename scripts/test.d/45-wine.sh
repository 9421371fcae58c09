#!/usr/bin/env bash
# Kintrellis.dll under Wine: the host program of tests/wine plays the editor
# (headless, null display driver) and checks the DLL through the real Windows
# API, then compares Lex and Fold over the fuzz corpus with the Linux lexer
# library, and kintrellis-view.exe from the package with the Linux tool.
# Configure and build are no-ops when earlier stages built already.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset windows-x64 >/dev/null
cmake --build --preset windows-x64 -j"$(nproc)"
cmake --preset linux >/dev/null
cmake --build --preset linux --target kintrellis_lexer kintrellis_fuzz_reference kintrellis-view -j"$(nproc)"
bash tests/wine/run-host.sh build/windows-x64 build/linux
