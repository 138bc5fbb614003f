/*
 * Tests PageProvider::get over tables built by TestTable. A key must match exactly, and stored
 * Brotli streams are decompressed whatever their size. Any stream that does not decode completely
 * gives std::nullopt rather than partial bytes. random_text supplies poorly compressing filler,
 * seeded the same on every call so each run sees the same bytes.
 */
#include "pages/page_provider.hpp"

#include <gtest/gtest.h>

#include <random>

#include "test_table.hpp"

namespace kv::pages {
namespace {

using testing::brotli;
using testing::bytes_of;
using testing::TestTable;

constexpr std::string_view kIndex = "<!DOCTYPE html><title>index</title>";

std::string random_text(std::size_t size) {
  std::mt19937 generator(7);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string text(size, '\0');
  for (char& c : text) c = static_cast<char>(byte(generator));
  return text;
}

TEST(PageProvider, FindsOnlyTheExactKey) {
  const TestTable table{{"/index.html", std::string(kIndex)}, {"/vendor/app.js", "app();"}};
  const PageProvider provider(table.description());

  EXPECT_EQ(provider.get("/index.html"), bytes_of(kIndex));
  EXPECT_EQ(provider.get("/vendor/app.js"), bytes_of("app();"));
  // Keys are compared byte for byte: there is no added leading slash, no case folding, no
  // trailing-slash trimming and no prefix match. Neither the empty key nor "/" names a page.
  for (std::string_view key : {"index.html", "/INDEX.HTML", "/index.html/", "/index", "/vendor",
                               "/vendor/app.j", "", "/"}) {
    EXPECT_EQ(provider.get(key), std::nullopt) << key;
  }
}

TEST(PageProvider, DecompressesAcrossManyChunks) {
  // Random bytes barely compress, so the stream spans many 4096-byte input chunks and the
  // output grows far past its initial capacity.
  const std::string big = random_text(300'000) + std::string(200'000, 'a');
  const TestTable table{{"/big.bin", big}};
  const PageProvider provider(table.description());
  EXPECT_EQ(provider.get("/big.bin"), bytes_of(big));
}

TEST(PageProvider, DecompressesAnEmptyFile) {
  const TestTable table{{"/empty.txt", ""}};
  // Even an empty file has a non-empty compressed stream, and it must decode to zero bytes rather
  // than to std::nullopt.
  EXPECT_EQ(PageProvider(table.description()).get("/empty.txt"), std::vector<std::uint8_t>{});
}

TEST(PageProvider, DamagedStreamsCountAsNotFound) {
  const std::vector<std::uint8_t> good = brotli(std::string(kIndex) + random_text(10'000));
  // Half of a valid stream stops before the stream's end.
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
  std::vector<std::uint8_t> trailing = good;
  // Junk after a complete stream must also be refused, so a stream counts as good only when it
  // ends exactly where the stored bytes end.
  trailing.insert(trailing.end(), {'j', 'u', 'n', 'k'});
  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases{
      {"truncated", truncated},
      {"not brotli", bytes_of("this is not a brotli stream at all, just text")},
      {"empty", {}},
      {"stray bytes after the end", trailing},
  };
  for (const auto& [name, stream] : cases) {
    TestTable table;
    // store_raw puts each stream in as given, skipping the compression that the constructor
    // applies.
    table.store_raw("/index.html", stream);
    EXPECT_EQ(PageProvider(table.description()).get("/index.html"), std::nullopt) << name;
  }
}

}  // namespace
}  // namespace kv::pages
