/*
 * Rebuilds the text sequence by sequence with next_utf8. Each invalid run adds one replacement and
 * skips its length, so the bytes E2 82 41 give one replacement, then "A".
 */
#include "pages/utf8.hpp"

#include "core/utf8.hpp"

namespace kv::pages {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace

std::string utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const Utf8Sequence sequence = next_utf8(bytes, i);
    if (sequence.valid) {
      out.append(bytes.substr(i, sequence.length));
    } else {
      out += kReplacement;
    }
    i += sequence.length;
  }
  return out;
}

}  // namespace kv::pages
