/*
 * Tests semantic version parsing, printing and ordering. SemVer::parse turns text into three
 * numbers plus pre-release and build identifier lists, or into an error of the form "invalid
 * semantic version `text`: reason". text() rebuilds the exact input, and the comparison operators
 * order versions by number and identifier rather than by character.
 */
#include "app/semver.hpp"

#include <gtest/gtest.h>

namespace kv::app {
namespace {

// Parses a version that must be valid: a failure is reported as a test failure with its message,
// and the test carries on.
SemVer v(std::string_view text) {
  Result<SemVer> parsed = SemVer::parse(text);
  EXPECT_TRUE(parsed.ok()) << text << ": " << (parsed.ok() ? "" : parsed.error());
  // A default SemVer stands in after a failed parse, so the caller's checks fail instead of
  // reading an error result.
  return parsed.ok() ? *parsed : SemVer{};
}

TEST(SemVer, ParsesItsParts) {
  const SemVer plain = v("0.1.0");
  EXPECT_EQ(plain.major, 0u);
  EXPECT_EQ(plain.minor, 1u);
  EXPECT_EQ(plain.patch, 0u);
  EXPECT_TRUE(plain.pre.empty());
  EXPECT_TRUE(plain.build.empty());

  // Identifiers are split only at dots, so the hyphen stays inside "1-a" and inside "x-y".
  // Everything after "+" forms the build list.
  const SemVer full = v("12.3.45-rc.1-a+build.7.x-y");
  EXPECT_EQ(full.major, 12u);
  EXPECT_EQ(full.minor, 3u);
  EXPECT_EQ(full.patch, 45u);
  EXPECT_EQ(full.pre, (std::vector<std::string>{"rc", "1-a"}));
  EXPECT_EQ(full.build, (std::vector<std::string>{"build", "7", "x-y"}));
  EXPECT_EQ(full.text(), "12.3.45-rc.1-a+build.7.x-y");
  // The largest 64-bit value is accepted, while one more is refused as too large in the next test.
  EXPECT_EQ(v("18446744073709551615.0.0").major, 18446744073709551615u);
}

TEST(SemVer, RefusesWhatIsNotAVersion) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", "expected major.minor.patch"},
      {"0.1", "expected major.minor.patch"},
      {"0.1.0.0", "expected major.minor.patch"},
      {"v0.1.0", "version numbers must be digits"},
      {"0.x.0", "version numbers must be digits"},
      {"0..0", "version numbers must be digits"},
      {" 0.1.0", "version numbers must be digits"},
      {"01.1.0", "version number with a leading zero"},
      {"0.1.0-", "empty or invalid pre-release identifier"},
      {"0.1.0-a..b", "empty or invalid pre-release identifier"},
      {"0.1.0-a_b", "empty or invalid pre-release identifier"},
      {"0.1.0-01", "pre-release number with a leading zero"},
      {"0.1.0+", "empty or invalid build identifier"},
      {"18446744073709551616.0.0", "version number too large"},
  };
  // Every refusal must carry the full message: the prefix, the quoted text and the reason.
  for (const auto& [text, why] : cases) {
    const Result<SemVer> parsed = SemVer::parse(text);
    ASSERT_FALSE(parsed.ok()) << text;
    EXPECT_EQ(parsed.error(), "invalid semantic version `" + text + "`: " + why);
  }
}

// The list covers numbers compared as numbers (9 < 10, 2 < 11), a pre-release sorting before its
// release, a shorter identifier list sorting first, and a numeric identifier sorting before an
// alphanumeric one.
TEST(SemVer, ComparesAsVersionsNotAsText) {
  // Each is lower than the next.
  const std::vector<std::string> ascending{
      "0.0.9",      "0.1.0-alpha",  "0.1.0",         "0.1.1",         "0.2.0",
      "0.9.0",      "0.10.0",       "1.0.0-alpha",   "1.0.0-alpha.1", "1.0.0-alpha.beta",
      "1.0.0-beta", "1.0.0-beta.2", "1.0.0-beta.11", "1.0.0-rc.1",    "1.0.0",
      "2.0.0",      "10.0.0",
  };
  for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
    // Each adjacent pair is checked with both < and >, so both operators are tested.
    EXPECT_LT(v(ascending[i]), v(ascending[i + 1])) << ascending[i] << " < " << ascending[i + 1];
    EXPECT_GT(v(ascending[i + 1]), v(ascending[i]));
  }
  EXPECT_EQ(v("0.1.0"), v("0.1.0"));
  // Build identifiers take part in equality and ordering here: "+a" and "+b" differ, and "a" sorts
  // before "b".
  EXPECT_NE(v("0.1.0+a"), v("0.1.0+b"));
  EXPECT_EQ(v("0.1.0+a") <=> v("0.1.0+b"), std::strong_ordering::less);
}

}  // namespace
}  // namespace kv::app
