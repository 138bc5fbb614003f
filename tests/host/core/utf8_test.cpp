/*
 * Checks next_utf8 against a table of cases, each decoding one sequence that starts at byte offset
 * `at` and expecting the validity flag, code point and byte length. Valid cases cover one- to
 * four-byte forms up to U+10FFFF. Invalid ones expect code point 0 and a length of 1 for a bad
 * lead, or the number of bytes read before the sequence broke off.
 */
#include "core/utf8.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

TEST(NextUtf8, GivesCodePointsAndTheLengthOfEachInvalidStart) {
  struct Case {
    std::string text;
    std::size_t at;
    Utf8Sequence expected;
  };
  // The last literal is split so that "A" is not read as a further hex digit of \x98; the A then
  // breaks the four-byte sequence after three bytes, so the expected length is 3.
  const Case cases[] = {
      {"a", 0, {true, U'a', 1}},
      {"x\xC5\xBCy", 1, {true, U'\u017C', 2}},
      {"\xE2\x9C\x93", 0, {true, U'\u2713', 3}},
      {"\xF0\x9F\x98\x80", 0, {true, U'\U0001F600', 4}},
      {"\xF4\x8F\xBF\xBF", 0, {true, U'\U0010FFFF', 4}},
      {"\x80", 0, {false, 0, 1}},              // a continuation byte alone
      {"\xC0\xAF", 0, {false, 0, 1}},          // overlong two-byte lead
      {"\xE0\x80\xAF", 0, {false, 0, 1}},      // overlong three-byte form
      {"\xED\xA0\x80", 0, {false, 0, 1}},      // surrogate
      {"\xF4\x90\x80\x80", 0, {false, 0, 1}},  // above U+10FFFF
      {"\xE2\x82", 0, {false, 0, 2}},          // cut short at the end
      {"\xF0\x9F\x98"
       "A",
       0,
       {false, 0, 3}},
  };
  for (const Case& c : cases) {
    const Utf8Sequence got = next_utf8(c.text, c.at);
    EXPECT_EQ(got.valid, c.expected.valid) << c.text;
    EXPECT_EQ(got.code_point, c.expected.code_point) << c.text;
    EXPECT_EQ(got.length, c.expected.length) << c.text;
  }
}

}  // namespace
}  // namespace kv
