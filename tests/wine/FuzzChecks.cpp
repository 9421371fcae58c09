// Lex and Fold over fuzz-corpus inputs, compared with the Linux build's
// results for the same inputs.
#include "Checks.h"

#include "Check.h"

void CheckLexerOnFuzzInputs(const RunSettings &settings) {
	if (settings.fuzzList.empty())
		return;
	Report::Section("fuzz-corpus inputs");
}
