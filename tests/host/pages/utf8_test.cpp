#include "pages/utf8.hpp"

#include <gtest/gtest.h>

namespace kv::pages {
namespace {

TEST(Utf8Lossy, ReplacesEachMaximalIllFormedPart) {
  const std::string r = "\uFFFD";
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", ""},
      {"plain ascii", "plain ascii"},
      {"za\u017c\u00f3\u0142\u0107 \u2713 \U0001F600",
       "za\u017c\u00f3\u0142\u0107 \u2713 \U0001F600"},
      {"\xFF", r},
      {"a\x80z", "a" + r + "z"},
      {"\xC3", r},      // cut short at the end
      {"\xE2\x82", r},  // one replacement for the whole valid prefix
      {"\xE2\x82"
       "A",
       r + "A"},
      {"\xF0\x9F\x98", r},
      {"\xC0\xAF", r + r},                  // overlong lead
      {"\xE0\x80\xAF", r + r + r},          // overlong three-byte form
      {"\xED\xA0\x80", r + r + r},          // surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
      {"\xF5\x80", r + r},
      {"\xC3\xA9\xFF\xC3\xA9", "\u00e9" + r + "\u00e9"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(utf8_lossy(in), out) << in;
}

}  // namespace
}  // namespace kv::pages
