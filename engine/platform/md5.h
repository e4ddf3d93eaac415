// MD5 digest as text, for the score server's request signatures.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// 32 lowercase hex digits of the MD5 of the bytes of data.
std::string Md5Hex(std::string_view data);

}  // namespace engine
