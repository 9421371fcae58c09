#!/usr/bin/env bash
# Keeps scripts/npp-timing.sh working: the timing inside the real Notepad++
# on a 1 MB document, two colourings per lexer. The times are printed, never
# checked; the stage fails when Notepad++ does not open the document as
# GEDCOM or a colouring leaves styles or fold levels unset. Without a
# Notepad++ it is skipped, except in CI, which must have one.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/npp/npp-session.sh
if ! npp_source_found; then
	if [ "${CI:-}" = true ]; then
		echo "no Notepad++ at $NPP_SOURCE, and CI must time in one (set KINTRELLIS_NOTEPADPP)"
		exit 1
	fi
	echo "skipped: no Notepad++ at $NPP_SOURCE (set KINTRELLIS_NOTEPADPP to a portable 64-bit Notepad++)"
	exit 0
fi
NPP_TIMING_RUNS=2 bash scripts/npp-timing.sh 1
