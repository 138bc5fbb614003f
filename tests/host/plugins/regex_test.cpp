// Expressions of the shell's open check: `\w` and `\W` as Unicode's word class and its
// complement wherever they are written, and left alone where they are only text.
#include "plugins/regex.hpp"

#include <gtest/gtest.h>

#include "printable.hpp"

namespace kv::plugins {
namespace {

struct SearchCase {
  const char* expression;
  const char* text;
  bool found;
};

void PrintTo(const SearchCase& c, std::ostream* os) {
  *os << testing::printable(c.expression) << " on " << testing::printable(c.text);
}

class RegexSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(RegexSearch, FindsWhatTheExpressionSays) {
  const SearchCase& c = GetParam();
  auto regex = Regex::compile(c.expression);
  ASSERT_TRUE(regex.ok()) << regex.error();
  EXPECT_EQ(regex->search(c.text), c.found);
  EXPECT_EQ(regex->text(), c.expression);
}

// U+0301 combining acute accent (Mn), U+203F undertie (Pc), U+200C/U+200D join controls,
// U+0663 Arabic-Indic digit three (Nd), U+2160 Roman numeral one (Nl, alphabetic),
// U+24D0 circled small a (So, alphabetic), U+00B2 superscript two and U+00BD one half (No).
constexpr const char* kAcute = "\xcc\x81";
constexpr const char* kUndertie = "\xe2\x80\xbf";
constexpr const char* kZwnj = "\xe2\x80\x8c";
constexpr const char* kZwj = "\xe2\x80\x8d";
constexpr const char* kArabicThree = "\xd9\xa3";
constexpr const char* kRomanOne = "\xe2\x85\xa0";
constexpr const char* kCircledA = "\xe2\x93\x90";
constexpr const char* kSuperTwo = "\xc2\xb2";
constexpr const char* kOneHalf = "\xc2\xbd";

INSTANTIATE_TEST_SUITE_P(
    WordClass, RegexSearch,
    ::testing::Values(SearchCase{R"(^\w$)", "a", true}, SearchCase{R"(^\w$)", "_", true},
                      SearchCase{R"(^\w$)", kAcute, true}, SearchCase{R"(^\w$)", kUndertie, true},
                      SearchCase{R"(^\w$)", kZwnj, true}, SearchCase{R"(^\w$)", kZwj, true},
                      SearchCase{R"(^\w$)", kArabicThree, true},
                      SearchCase{R"(^\w$)", kRomanOne, true},
                      SearchCase{R"(^\w$)", kCircledA, true},
                      SearchCase{R"(^\w$)", kSuperTwo, false},
                      SearchCase{R"(^\w$)", kOneHalf, false}, SearchCase{R"(^\w$)", "-", false},
                      SearchCase{R"(^\W$)", kSuperTwo, true}, SearchCase{R"(^\W$)", "-", true},
                      SearchCase{R"(^\W$)", kAcute, false}, SearchCase{R"(^\W$)", kZwj, false},
                      // one character each, so they fit a look-behind
                      SearchCase{R"((?<=\w)x)", "\xcc\x81x", true},
                      SearchCase{R"((?<=\W)x)", "\xcc\x81x", false}));

INSTANTIATE_TEST_SUITE_P(
    InsideClasses, RegexSearch,
    ::testing::Values(
        SearchCase{R"(^[\w]$)", kUndertie, true}, SearchCase{R"(^[\w]$)", kSuperTwo, false},
        SearchCase{R"(^[^\w]$)", kSuperTwo, true}, SearchCase{R"(^[^\w]$)", kAcute, false},
        SearchCase{R"(^[\W]$)", kSuperTwo, true}, SearchCase{R"(^[\W]$)", kZwj, false},
        SearchCase{R"(^[^\W]$)", kZwj, true}, SearchCase{R"(^[^\W]$)", kSuperTwo, false},
        // a class with other members besides \W: "one of them, or a non-word character"
        SearchCase{R"(^[a\W]$)", "a", true}, SearchCase{R"(^[a\W]$)", kSuperTwo, true},
        SearchCase{R"(^[a\W]$)", "b", false},
        // and negated: "a word character other than them"
        SearchCase{R"(^[^a\W]$)", "b", true}, SearchCase{R"(^[^a\W]$)", kAcute, true},
        SearchCase{R"(^[^a\W]$)", "a", false}, SearchCase{R"(^[^a\W]$)", "-", false},
        SearchCase{R"(^[\W^]$)", "^", true}, SearchCase{R"(^[\W^]$)", "b", false},
        SearchCase{R"(^[]\w]$)", "]", true}, SearchCase{R"(^[]\w]$)", kZwnj, true},
        SearchCase{R"(^[]\w]$)", "-", false}, SearchCase{R"(^[\w-]+$)", "a-b", true},
        SearchCase{R"(^[-\w]+$)", "a-b", true}, SearchCase{R"(^[-\w]+$)", "a+b", false},
        SearchCase{R"(^[[:digit:]\W]$)", "5", true}, SearchCase{R"(^[[:digit:]\W]$)", "-", true},
        SearchCase{R"(^[[:digit:]\W]$)", "x", false}, SearchCase{R"(^[\w\W]$)", kSuperTwo, true},
        SearchCase{R"(^[\w\W]$)", "x", true}));

INSTANTIATE_TEST_SUITE_P(
    OnlyText, RegexSearch,
    ::testing::Values(
        // an escaped backslash followed by "w", a quoted run and a comment are no word class
        SearchCase{R"(^\\w$)", "\\w", true}, SearchCase{R"(^\\w$)", "a", false},
        SearchCase{R"(^\Q\w[\E$)", "\\w[", true}, SearchCase{R"(^\Q\w[\E$)", "a[", false},
        SearchCase{R"(^[\Q\w\E]+$)", "w\\w", true}, SearchCase{R"(^[\Q\w\E]+$)", "a", false},
        SearchCase{R"(^(?#[\w)\w$)", kAcute, true},
        // "\c\" is the control character 0x1C; the "w" after it is a letter
        SearchCase{R"(^\c\w$)", "\x1cw", true},
        SearchCase{R"(^\c\w$)",
                   "\x1c"
                   "a",
                   false}));

TEST(RegexErrors, NameTheExpressionAsWritten) {
  auto broken = Regex::compile(R"(\w[)");
  ASSERT_FALSE(broken.ok());
  EXPECT_EQ(
      broken.error(),
      R"(invalid regular expression \w[: missing terminating ] for character class at offset 3)");
  auto range = Regex::compile(R"([a-\w])");
  ASSERT_FALSE(range.ok());
  EXPECT_EQ(range.error(),
            R"(invalid regular expression [a-\w]: invalid range in character class at offset 5)");
}

}  // namespace
}  // namespace kv::plugins
