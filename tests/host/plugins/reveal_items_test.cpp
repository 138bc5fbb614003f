/*
 * Tests local_path, which accepts only absolute paths and file: addresses and turns them into a
 * path, and reveal_items, which turns a list of items into pairs of item and existing folder,
 * using a real scratch folder. A refusal quotes the item as written and gives the reason. One bad
 * item refuses the whole list, even after valid ones.
 */
#include "plugins/reveal_items.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace kv::plugins {
namespace {

namespace fs = std::filesystem;

// Refusals by local_path end with this reason, after "cannot show \"<item>\" in its folder: ".
constexpr const char* kNotLocal = "not a local path (an absolute path or a file: address)";

struct LocalCase {
  const char* item;
  const char* path;  // nullptr: refused
};

// In the table, the file: scheme matches in any case, and the host must be empty or "localhost" in
// any case. User info or a port, even an empty one, is refused, and so are a query, a fragment, a
// raw space, and a bad or NUL percent escape. Decoded dots are not resolved, as "%2e%2E" giving
// "/tmp/../etc" shows. Leading slashes collapse to one while inner doubled slashes stay. Plain
// paths keep a space and "..".
TEST(LocalPath, TakesAbsolutePathsAndFileAddressesOnly) {
  const LocalCase cases[] = {
      {"/tmp/a.txt", "/tmp/a.txt"},
      {"/", "/"},
      {"/tmp/b c/../d", "/tmp/b c/../d"},
      {"file:///tmp/a%20b.txt", "/tmp/a b.txt"},
      {"FILE:///tmp/x", "/tmp/x"},
      {"file://localhost/tmp/x", "/tmp/x"},
      {"file://LocalHost/tmp/x", "/tmp/x"},
      {"file:/tmp/x", "/tmp/x"},
      {"file:///tmp/%2e%2E/etc", "/tmp/../etc"},
      {"file:////tmp/x", "/tmp/x"},
      {"//", "/"},
      {"///tmp//x", "/tmp//x"},
      {"//tmp/x", "/tmp/x"},
      {"file://user@localhost/tmp/x", nullptr},
      {"file://localhost:80/tmp/x", nullptr},
      {"file://@localhost/etc/passwd", nullptr},
      {"file://localhost:/etc/passwd", nullptr},
      {"file://:/etc/passwd", nullptr},
      {"file://@/etc/passwd", nullptr},
      {"file://@:/etc/passwd", nullptr},
      {"file://user:@localhost/etc/passwd", nullptr},
      {"file:///tmp/a b", nullptr},
      {"file:", nullptr},
      {"file://", nullptr},
      {"https://evil.example/dir/page", nullptr},
      {"HTTPS://evil.example/dir/page", nullptr},
      {"Http://evil.example/dir", nullptr},
      {"ssh://host/a/b", nullptr},
      {"smb://server/share/x", nullptr},
      {"sftp://host/tmp", nullptr},
      {"mailto:a@b.pl", nullptr},
      {"file://evil.example/share/x", nullptr},
      {"file://host", nullptr},
      {"file:relative/x", nullptr},
      {"file:///tmp/x?y", nullptr},
      {"file:///tmp/x#y", nullptr},
      {"file:///tmp/%zz", nullptr},
      {"file:///tmp/%4", nullptr},
      {"file:///tmp/%00x", nullptr},
      {"relative/path", nullptr},
      {"./a", nullptr},
      {"~/a", nullptr},
      {"", nullptr},
      {"C:/Windows", nullptr},
  };
  for (const LocalCase& c : cases) {
    const auto path = local_path(c.item);
    if (c.path) {
      ASSERT_TRUE(path.ok()) << c.item << ": " << path.error();
      EXPECT_EQ(*path, c.path) << c.item;
    } else {
      ASSERT_FALSE(path.ok()) << c.item << " gave " << *path;
      EXPECT_EQ(path.error(),
                "cannot show \"" + std::string(c.item) + "\" in its folder: " + kNotLocal)
          << c.item;
    }
  }
}

TEST(LocalPath, ANulInsideAPathIsRefused) {
  const std::string item("/tmp/a\0b", 8);
  const auto path = local_path(item);
  ASSERT_FALSE(path.ok());
  EXPECT_EQ(path.error(),
            std::string("cannot show \"/tmp/a\\u0000b\" in its folder: ") + kNotLocal);
}

// A scratch folder holding a folder and a file.
class RevealItems : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps separate test processes from sharing one scratch
    // folder.
    root_ = fs::temp_directory_path() / ("kv-reveal-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "folder");
    std::ofstream(root_ / "a.txt") << "text";
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string at(const std::string& name) const { return (root_ / name).string(); }

  fs::path root_;
};

// Items are normalized before pairing. A trailing slash is dropped, and "folder/../a.txt" resolves
// to a.txt. A missing leaf is accepted when its parent folder exists. "/" and "//" give "/" as
// both item and folder.
TEST_F(RevealItems, EachItemComesWithItsExistingFolder) {
  const std::string root = root_.string();
  struct Case {
    std::string item;
    RevealItem expected;
  };
  const Case cases[] = {
      {at("folder"), {at("folder"), root}},
      {at("folder/"), {at("folder"), root}},
      {at("a.txt"), {at("a.txt"), root}},
      {"file://" + at("a.txt"), {at("a.txt"), root}},
      {at("folder/missing"), {at("folder/missing"), at("folder")}},
      {at("folder/../a.txt"), {at("a.txt"), root}},
      {"/", {"/", "/"}},
      {"//", {"/", "/"}},
      {"//" + at("a.txt"), {at("a.txt"), root}},
  };
  for (const Case& c : cases) {
    const auto items = reveal_items({c.item});
    ASSERT_TRUE(items.ok()) << c.item << ": " << items.error();
    EXPECT_EQ(*items, std::vector<RevealItem>{c.expected}) << c.item;
  }
}

// The folder must exist and be a directory, so a file or a missing parent refuses the list, even
// though the valid `at("folder")` comes first. The error quotes the folder that failed.
TEST_F(RevealItems, AnItemWhoseFolderIsAFileOrMissingIsRefused) {
  const std::pair<std::string, std::string> cases[] = {
      {at("a.txt/child"), at("a.txt")},
      {"file://" + at("a.txt/child"), at("a.txt")},
      {at("gone/child"), at("gone")},
  };
  for (const auto& [item, folder] : cases) {
    const auto items = reveal_items({at("folder"), item});
    ASSERT_FALSE(items.ok()) << item;
    EXPECT_EQ(items.error(), "cannot show \"" + item + "\" in its folder: \"" + folder +
                                 "\" is not an existing folder");
  }
}

// The remote item is refused with the local_path reason, so reveal_items returns nothing for the
// valid a.txt before it.
TEST_F(RevealItems, OneRemoteItemRefusesTheList) {
  const auto items = reveal_items({at("a.txt"), "https://evil.example/dir/page"});
  ASSERT_FALSE(items.ok());
  EXPECT_EQ(
      items.error(),
      std::string("cannot show \"https://evil.example/dir/page\" in its folder: ") + kNotLocal);
}

}  // namespace
}  // namespace kv::plugins
