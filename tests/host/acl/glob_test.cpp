/*
 * Tests GlobPattern: `compile` turns a text into a pattern, or into an error for a broken bracket
 * expression, and `matches` tests the whole text case-sensitively. The cases cover plain labels,
 * stars that span '/' and the empty run, '?' as one character even when it takes several bytes,
 * bracket sets, and invalid bytes. The cases also check that `text()` returns the source pattern.
 */
#include "acl/glob.hpp"

#include <gtest/gtest.h>

#include "printable.hpp"

namespace kv::acl {
namespace {

struct MatchCase {
  const char* pattern;
  const char* text;
  bool matches;
};

// Both strings go through printable, so bytes such as 0xff show up legibly in failure output.
void PrintTo(const MatchCase& c, std::ostream* os) {
  *os << kv::testing::printable(c.pattern) << " vs " << kv::testing::printable(c.text);
}

class GlobMatch : public ::testing::TestWithParam<MatchCase> {};

// A compile failure ends the case and shows the error text.
TEST_P(GlobMatch, MatchesWholeTextCaseSensitively) {
  const MatchCase& c = GetParam();
  auto pattern = GlobPattern::compile(c.pattern);
  ASSERT_TRUE(pattern.ok()) << pattern.error();
  EXPECT_EQ(pattern->matches(c.text), c.matches) << c.pattern << " vs " << c.text;
}

// The star cases include an empty text matched by "*" and a long run of 'a' with no 'b', which
// must end in false. In a bracket, a ']' right after '[' or '[!' is literal, so is a trailing '-',
// and '*' and '?' lose their wildcard meaning.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlobMatch,
    ::testing::Values(
        // plain labels
        MatchCase{"main", "main", true}, MatchCase{"main", "Main", false},
        MatchCase{"main", "mainx", false}, MatchCase{"main", "xmain", false},
        MatchCase{"main", "", false}, MatchCase{"", "", true}, MatchCase{"", "a", false},
        // stars cross "/" and match the empty run
        MatchCase{"http://*", "http://", true}, MatchCase{"http://*", "http://a/b/c?d#e", true},
        MatchCase{"http://*", "HTTP://a", false}, MatchCase{"http://*", "https://a", false},
        MatchCase{"http://*", "http:/", false}, MatchCase{"*", "", true},
        MatchCase{"a*b", "ab", true}, MatchCase{"a*b", "a/x/b", true},
        MatchCase{"a*b", "a/x/bc", false}, MatchCase{"a**b", "a/b", true},
        MatchCase{"*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        // ? is one character, also a multi-byte one
        MatchCase{"?", "", false}, MatchCase{"?", "\xc5\xbc", true},
        MatchCase{"??", "\xc5\xbc", false}, MatchCase{"https://?", "https://a", true},
        MatchCase{"https://?", "https://ab", false},
        // bracket expressions
        MatchCase{"[abc]", "b", true}, MatchCase{"[abc]", "d", false},
        MatchCase{"[!abc]", "b", false}, MatchCase{"[!abc]", "d", true},
        MatchCase{"[^abc]", "d", true}, MatchCase{"[a-c]x", "cx", true},
        MatchCase{"[a-c]x", "dx", false}, MatchCase{"[]]", "]", true},
        MatchCase{"[!]]", "]", false}, MatchCase{"[a-]", "-", true}, MatchCase{"[*?]", "*", true},
        MatchCase{"[*?]", "a", false},
        // an invalid byte matches only itself
        MatchCase{"\xff", "\xff", true}, MatchCase{"\xff", "\xc3\xbf", false},
        MatchCase{"?", "\xff", true}));

// Each input fails: the first two have no closing bracket; "[!]" has none either, since that ']'
// is literal; "z-a" is a reversed range. Each error text must quote the pattern in backticks.
TEST(GlobCompile, RefusesBrokenBracketExpressions) {
  for (const char* broken : {"[abc", "[", "[!]", "a[z-a]"}) {
    auto pattern = GlobPattern::compile(broken);
    ASSERT_FALSE(pattern.ok()) << broken;
    EXPECT_NE(pattern.error().find(std::string("`") + broken + "`"), std::string::npos)
        << pattern.error();
  }
}

// text() returns the source exactly as it was given to compile.
TEST(GlobCompile, KeepsItsText) {
  auto pattern = GlobPattern::compile("https://*");
  ASSERT_TRUE(pattern.ok());
  EXPECT_EQ(pattern->text(), "https://*");
}

}  // namespace
}  // namespace kv::acl
