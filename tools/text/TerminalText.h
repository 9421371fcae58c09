// Text that goes to a terminal: what must never reach it raw. Control
// characters would run as commands, and the bidirectional controls and the
// line and paragraph separators would reorder or break what follows them,
// so a file's content and a file's name both show them as visible escapes.
#pragma once

#include <string>

namespace TerminalText {

// C0 and C1 controls, DEL, the bidirectional embeddings, overrides,
// isolates and marks, and U+2028 and U+2029.
constexpr bool MustEscape(char32_t code) noexcept {
	return code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0x061C || code == 0x200E || code == 0x200F ||
		(code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

// A name as it can be shown: valid UTF-8 stays, a character that must not
// reach the terminal becomes \xHH (below U+0080) or \uHHHH, and a byte that
// is not UTF-8 becomes \xHH.
std::string Shown(const std::string &name);

}
