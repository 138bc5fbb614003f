/*
 * Makes a window's random hex bridge token, writes it into a script in place of each placeholder,
 * and tests whether a message begins with it.
 */
#include "app/bridge_token.hpp"

#include <random>

namespace kv::app {

std::string new_bridge_token() {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::random_device source;  // the kernel's random source on Linux
  std::string token;
  token.reserve(kBridgeTokenLength);
  while (token.size() < kBridgeTokenLength) {
    // Each draw yields up to eight digits, low nibble first, so 0x1234abcd gives "dcba4321".
    for (unsigned bits = source(), n = 0; n < 8 && token.size() < kBridgeTokenLength;
         ++n, bits >>= 4) {
      token += kDigits[bits & 0xf];
    }
  }
  return token;
}

std::string with_bridge_token(std::string_view script, std::string_view token) {
  std::string result;
  result.reserve(script.size());
  for (std::size_t at = 0;;) {
    std::size_t found = script.find(kBridgeTokenPlaceholder, at);
    // Once found is npos, substr keeps the rest of the script.
    result.append(script.substr(at, found - at));
    if (found == std::string_view::npos) return result;
    result.append(token);
    at = found + kBridgeTokenPlaceholder.size();
  }
}

bool begins_with_token(std::string_view message, std::string_view token) {
  if (token.empty() || message.size() < token.size()) return false;
  // Every byte is compared without stopping at the first difference.
  unsigned char difference = 0;
  for (std::size_t i = 0; i < token.size(); ++i) {
    difference |= static_cast<unsigned char>(message[i] ^ token[i]);
  }
  return difference == 0;
}

}  // namespace kv::app
