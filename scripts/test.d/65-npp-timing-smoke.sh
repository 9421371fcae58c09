#!/usr/bin/env bash
# Keeps scripts/npp-timing.sh working: the timing inside the real Notepad++
# on a 1 MB document, two colourings per lexer. The times are printed, never
# checked; the stage fails when Notepad++ does not open the document as
# GEDCOM or a colouring leaves styles or fold levels unset. Without a
# Notepad++ it says so and is not run.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/npp/npp-session.sh
npp_source_or_skip || exit 0
NPP_TIMING_RUNS=2 bash scripts/npp-timing.sh 1
