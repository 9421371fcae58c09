// Text as a JSON string: whatever bytes it holds, the result is valid JSON
// and safe on a terminal.
#pragma once

#include <string>
#include <string_view>

namespace JsonText {

// In double quotes: " and \ escaped, valid UTF-8 kept, a byte that is not
// UTF-8 as U+FFFD, and the C0 and C1 controls, DEL and the characters that
// would reorder a terminal's line as \uXXXX.
std::string Quoted(std::string_view text);

}
