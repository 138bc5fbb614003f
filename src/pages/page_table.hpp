// The embedded page table: the built page folder, Brotli-compressed into the executable's
// read-only data when the host is built (see tools/embed/). Nothing here owns memory.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace kv::pages {

// One file of the page folder: its page key ("/" and its path inside the folder) and
// its Brotli stream.
struct StoredPage {
  std::string_view key;
  std::span<const std::uint8_t> bytes;
};

// Where the table's parts lie. `pages` is sorted by key, byte by byte, with no key twice.
// No content security policy is configured, so the table holds no content hashes.
struct PageTableDescription {
  std::span<const StoredPage> pages;
};

// The table compiled into this executable.
PageTableDescription embedded_page_table();

}  // namespace kv::pages
