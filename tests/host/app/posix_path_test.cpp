// Lexical path operations: the same answers as std::filesystem's lexical operations on
// ordinary paths, and linear work on paths of many megabytes.
#include "app/groups/posix_path.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace kv::app::posix_path {
namespace {

namespace fs = std::filesystem;

// The standard library's lexical forms, as reference for short paths.
std::string reference_normal_form(std::string_view path) {
  // Builds the expected answer from std::filesystem, which leaves an empty result for "" and keeps
  // a trailing separator, so it is adjusted to the form normal_form gives. For example,
  // "a/b/../c/./d/" normalises to "a/c/d/" and is then trimmed to "a/c/d".
  std::string text = fs::path(path).lexically_normal().string();
  // An empty path, or one that cancels to nothing, is written as ".".
  if (text.empty()) return ".";
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  // The size check keeps a lone "/" as it is, so the root is never trimmed to an empty string.
  return text;
}

// clang-format off
const char* const kPaths[] = {
    "", "/", "//", "///a", ".", "..", "./", "../", "a", "a/", "a//", "/a", "/a/", "a/b", "a//b",
    "/a//b/", "a/.", "a/./b", "a/..", "a/../..", "../a/..", "../../a", "/..", "/../a", "/a/../..",
    "a/b/../c/./d/", "./.././a", ".a", "a/.b", "a/b.c", "a/b.c.d", "a.b/c", "a/..b", "a/b..",
    "a/b/..", "/a/./b/../c/", "x/../../y/./z//", "a/.../b", "..a/b", "/./", "a/b/c/../../..",
};
// clang-format on

TEST(PosixPath, NormalFormMatchesTheStandardLibrary) {
  for (const char* path : kPaths) {
    // The quoted path in the message shows which entry failed, including the empty one.
    EXPECT_EQ(normal_form(path), reference_normal_form(path)) << '"' << path << '"';
  }
}

TEST(PosixPath, PartsMatchTheStandardLibrary) {
  for (const char* text : kPaths) {
    // The parts are compared on the trimmed form because std::filesystem gives "a/" an empty file
    // name, while the trimmed "a" has the name "a". Only is_absolute is asked about the untrimmed
    // text.
    std::string_view path = without_trailing_separators(text);
    fs::path entry(path);
    EXPECT_EQ(is_absolute(text), fs::path(text).is_absolute()) << '"' << text << '"';
    EXPECT_EQ(file_name(path), entry.filename().string()) << '"' << text << '"';
    EXPECT_EQ(extension(path), entry.extension().string()) << '"' << text << '"';
    // Paths with no relative part, such as "" or "/", are left out of the parent comparison.
    if (entry.has_relative_path()) {
      EXPECT_EQ(parent(path), entry.parent_path().string()) << '"' << text << '"';
    }
  }
}

// Joined paths need not match std::filesystem text for text, so both sides are compared only after
// normalising.
TEST(PosixPath, JoinedMatchesTheStandardLibraryAfterNormalising) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {""},
      {"a", "b/", "c.txt"},
      {"a", "/b", "c"},
      {"a", "..", "b"},
      {"a/", "", "b"},
      {"", "a"},
      {"/", "a"},
      {"a", "/"},
      {"..", "..", "x"},
  };
  for (const auto& parts : cases) {
    fs::path reference;
    // operator/= lets an absolute part replace everything before it, so {"a", "/b", "c"} must
    // normalise to "/b/c".
    for (const auto& part : parts) reference /= part;
    EXPECT_EQ(normal_form(joined(parts)), reference_normal_form(reference.string()))
        << testing::PrintToString(parts);
  }
}

// With 4,194,304 components, down is 8,388,608 bytes and up is 12,582,912 bytes.
TEST(PosixPath, AMultiMegabytePathIsHandledWhole) {
  constexpr int kComponents = 4 * 1024 * 1024;
  std::string down;
  std::string up;
  for (int i = 0; i < kComponents; ++i) {
    down += "a/";
    up += "../";
  }
  // Nothing cancels here, so only the final separator is dropped.
  EXPECT_EQ(normal_form(down), down.substr(0, down.size() - 1));
  EXPECT_EQ(normal_form(down + up), ".");
  // One ".." more than there are names leaves a single ".." at the front of a relative path.
  EXPECT_EQ(normal_form(down + "../" + up), "..");
  // ".." above the root of an absolute path is dropped rather than kept, so every step up
  // disappears and "/x" remains.
  EXPECT_EQ(normal_form("/" + up + "x"), "/x");
  EXPECT_EQ(file_name(without_trailing_separators(down)), "a");
  // The parent of down + "b" is down without its final "/", which is one byte shorter than down.
  EXPECT_EQ(parent(down + "b").size(), down.size() - 1);
}

}  // namespace
}  // namespace kv::app::posix_path
