// Reads pages out of the embedded page table; the table itself stays in read-only data.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "pages/page_table.hpp"

namespace kv::pages {

class PageProvider {
 public:
  explicit PageProvider(PageTableDescription table);

  // The page stored under exactly `key`, decompressed anew; nothing when no page has that
  // key or its stream does not decompress.
  std::optional<std::vector<std::uint8_t>> get(std::string_view key) const;

 private:
  PageTableDescription table_;
};

}  // namespace kv::pages
