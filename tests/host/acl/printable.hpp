// Test-case texts as they appear in test names: printable ASCII kept, every other byte as
// \xNN, so names stay readable and valid in any report format.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace kv::testing {

inline std::string printable(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    }
  }
  return out;
}

}  // namespace kv::testing
