#include "core/utf8.hpp"

#include <cstdint>

namespace kv {
namespace {

struct Lead {
  std::size_t length;       // bytes of the whole sequence; 0 when not a lead byte
  std::uint8_t second_low;  // the second byte's range depends on the lead byte
  std::uint8_t second_high;
};

Lead lead_of(std::uint8_t b) {
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};  // no surrogates
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};  // nothing above U+10FFFF
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  return {0, 0, 0};
}

}  // namespace

Utf8Sequence next_utf8(std::string_view text, std::size_t at) {
  const auto b = static_cast<std::uint8_t>(text[at]);
  if (b < 0x80) return {true, b, 1};
  const Lead lead = lead_of(b);
  if (lead.length == 0) return {false, 0, 1};
  char32_t code_point = b & (0x7F >> lead.length);
  std::size_t seen = 1;  // bytes of the sequence seen valid so far
  while (seen < lead.length && at + seen < text.size()) {
    const auto c = static_cast<std::uint8_t>(text[at + seen]);
    const bool fits =
        seen == 1 ? (c >= lead.second_low && c <= lead.second_high) : (c >= 0x80 && c <= 0xBF);
    if (!fits) break;
    code_point = (code_point << 6) | (c & 0x3F);
    ++seen;
  }
  if (seen < lead.length) return {false, 0, seen};
  return {true, code_point, seen};
}

}  // namespace kv
