// MD5 digest as text, computed by OpenSSL's EVP interface.
#include "engine/platform/md5.h"

#include <openssl/evp.h>

#include <cassert>

namespace engine {

// Hashes the whole input in one EVP_Digest call, then writes each of the 16 digest bytes as two
// hex digits, high half first, so 0x3A becomes "3a".
std::string Md5Hex(std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  const int ok = EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr);
  assert(ok == 1 && length == 16);
  (void)ok;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * length);
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0xF];
  }
  return hex;
}

}  // namespace engine
