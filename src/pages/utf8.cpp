#include "pages/utf8.hpp"

#include <cstdint>

namespace kv::pages {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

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

std::string utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    const Lead lead = lead_of(b);
    std::size_t valid = lead.length == 0 ? 0 : 1;  // bytes of the sequence seen valid so far
    while (valid > 0 && valid < lead.length && i + valid < bytes.size()) {
      const auto c = static_cast<std::uint8_t>(bytes[i + valid]);
      const bool fits =
          valid == 1 ? (c >= lead.second_low && c <= lead.second_high) : (c >= 0x80 && c <= 0xBF);
      if (!fits) break;
      ++valid;
    }
    if (valid > 0 && valid == lead.length) {
      out.append(bytes.substr(i, valid));
      i += valid;
    } else {
      out += kReplacement;
      i += valid == 0 ? 1 : valid;
    }
  }
  return out;
}

}  // namespace kv::pages
