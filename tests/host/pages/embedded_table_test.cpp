// The table compiled into the host holds the page folder it was built from, file by file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "pages/page_provider.hpp"
#include "pages/page_request.hpp"
#include "pages/page_table.hpp"

namespace kv::pages {
namespace {

namespace fs = std::filesystem;

// Reads a whole file in binary mode so its bytes come back untouched; a file that cannot be opened
// gives an empty vector.
std::vector<std::uint8_t> read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The page keys of the table, in table order.
std::vector<std::string> table_keys(const PageTableDescription& table) {
  std::vector<std::string> keys;
  for (const StoredPage& page : table.pages) keys.emplace_back(page.key);
  return keys;
}

std::vector<std::string> folder_keys(const fs::path& folder) {
  std::vector<std::string> keys;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      // A key is the file's path relative to the folder, with forward slashes and a leading slash;
      // for example, folder/vendor/app.js gives /vendor/app.js.
      keys.push_back(
          std::string("/").append(entry.path().lexically_relative(folder).generic_string()));
    }
  }
  // Sorted so the list can be compared directly with the table's keys, which the test also
  // requires to be sorted.
  std::sort(keys.begin(), keys.end());
  return keys;
}

TEST(EmbeddedTable, HoldsEveryFileOfThePageFolder) {
  const fs::path folder = KV_PAGE_FOLDER;
  const PageProvider provider(embedded_page_table());
  const std::vector<std::string> keys = table_keys(embedded_page_table());

  // Equal lists mean the table lacks no file and holds nothing extra; a duplicated key in the
  // table would also fail here.
  EXPECT_EQ(keys, folder_keys(folder));
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  EXPECT_NE(std::find(keys.begin(), keys.end(), "/index.html"), keys.end());
  for (const std::string& key : keys) {
    // Each key must yield bytes through the provider, and those bytes must equal the file on disk,
    // which is found by dropping the key's leading slash.
    const std::optional<std::vector<std::uint8_t>> bytes = provider.get(key);
    ASSERT_TRUE(bytes.has_value()) << key;
    EXPECT_TRUE(*bytes == read(folder / key.substr(1))) << key << " differs from its file";
  }
}

TEST(EmbeddedTable, IsStoredCompressed) {
  const PageTableDescription table = embedded_page_table();
  const fs::path index = fs::path(KV_PAGE_FOLDER) / "index.html";
  const auto stored =
      std::find_if(table.pages.begin(), table.pages.end(),
                   [](const StoredPage& page) { return page.key == "/index.html"; });
  ASSERT_NE(stored, table.pages.end());
  // A stored stream shorter than index.html itself shows that the table keeps compressed bytes
  // rather than the file as it is.
  EXPECT_LT(stored->bytes.size(), fs::file_size(index));
}

// The address under which the page asks for `key`, with anything unusual percent-encoded.
std::string address_of(std::string_view key) {
  // Any byte that is not a letter, digit or one of -._~/ becomes %XX in upper-case hex. For
  // example, a space gives %20 and the two bytes of é give %C3%A9, so serving by address also
  // checks that the request side decodes these back to the key.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url(kPageOrigin);
  for (const char c : key) {
    const auto b = static_cast<unsigned char>(c);
    if (std::isalnum(b) || std::string_view("-._~/").find(c) != std::string_view::npos) {
      url += c;
    } else {
      url += {'%', kHex[b >> 4], kHex[b & 15]};
    }
  }
  return url;
}

TEST(EmbeddedTable, ServesEveryFileUnderItsAddress) {
  const fs::path folder = KV_PAGE_FOLDER;
  const PageProvider provider(embedded_page_table());
  for (const std::string& key : table_keys(embedded_page_table())) {
    // Each key, turned into its address, must come back with status 200 and the file's exact
    // bytes.
    const PageResponse response = answer_page_request(provider, address_of(key));
    EXPECT_EQ(response.status, 200) << key;
    EXPECT_TRUE(response.body == read(folder / key.substr(1))) << key << " differs from its file";
  }
}

TEST(EmbeddedTable, ServesThePageForTheOriginItself) {
  const PageProvider provider(embedded_page_table());
  const std::vector<std::uint8_t> page = read(fs::path(KV_PAGE_FOLDER) / "index.html");
  // The bare origin, the root, an address with a query and a fragment, and a path the table lacks
  // must all end at the index page.
  for (std::string_view url : {"kv://localhost", "kv://localhost/", "kv://localhost/index.html?a#b",
                               "kv://localhost/no/such/page"}) {
    const PageResponse response = answer_page_request(provider, url);
    EXPECT_EQ(response.status, 200) << url;
    EXPECT_TRUE(response.body == page) << url;
    // The headers must be exactly these two, in this order.
    const std::vector<std::pair<std::string, std::string>> headers{
        {"Access-Control-Allow-Origin", "kv://localhost"}, {"Content-Type", "text/html"}};
    EXPECT_EQ(response.headers, headers) << url;
  }
}

}  // namespace
}  // namespace kv::pages
