// A page table made at test time from given files, laid out like the embedded one.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "pages/page_table.hpp"

namespace kv::pages::testing {

std::vector<std::uint8_t> brotli(std::string_view text);
std::vector<std::uint8_t> bytes_of(std::string_view text);

class TestTable {
 public:
  TestTable() = default;
  // The stored pages point into this object's own buffers.
  TestTable(const TestTable&) = delete;
  TestTable& operator=(const TestTable&) = delete;
  // Files by page key; each is stored Brotli-compressed.
  TestTable(std::initializer_list<std::pair<std::string, std::string>> files);
  // Replaces the stored stream of `key` with `stream` as it is.
  void store_raw(const std::string& key, std::vector<std::uint8_t> stream);
  PageTableDescription description() const { return {pages_}; }

 private:
  void rebuild();

  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> streams_;
  std::vector<StoredPage> pages_;
};

}  // namespace kv::pages::testing
