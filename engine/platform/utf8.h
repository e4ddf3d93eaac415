// Checking text from outside (network answers, files) for well-formed UTF-8.
#pragma once

#include <string_view>

namespace engine {

// True when text is well-formed UTF-8: no stray continuation bytes, truncated or overlong
// sequences, surrogates or code points above U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace engine
