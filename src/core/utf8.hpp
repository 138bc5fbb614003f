// Reading UTF-8 one sequence at a time, for the places that must handle text that is not
// valid UTF-8 (glob patterns and labels, served pages).
#pragma once
#include <cstddef>
#include <string_view>

namespace kv {

struct Utf8Sequence {
  bool valid = false;
  // The code point of a valid sequence.
  char32_t code_point = 0;
  // Bytes of a valid sequence; of an invalid one, the bytes of its longest start that some
  // valid sequence shares (at least 1), which the Unicode standard replaces by one U+FFFD.
  std::size_t length = 0;
};

// The sequence that begins at `at` (< text.size()). Overlong forms, surrogates and code
// points above U+10FFFF are invalid.
Utf8Sequence next_utf8(std::string_view text, std::size_t at);

}  // namespace kv
