/*
 * Builds page tables for tests. Each file is compressed with Brotli and kept in streams_, and
 * rebuild() refreshes pages_, the StoredPage list that description() hands out, so the two must
 * change together. rebuild() sorts by key, which keeps the table in key order.
 */
#include "test_table.hpp"

#include <brotli/encode.h>

#include <algorithm>
#include <stdexcept>

namespace kv::pages::testing {

std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> brotli(std::string_view text) {
  // Sized to the encoder's worst case for this input, then shrunk to the size the encoder reports.
  std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(text.size()));
  std::size_t size = out.size();
  // Quality 5 and a 22-bit window in generic mode; a failure throws instead of returning a partial
  // stream.
  if (!BrotliEncoderCompress(5, 22, BROTLI_MODE_GENERIC, text.size(),
                             reinterpret_cast<const std::uint8_t*>(text.data()), &size,
                             out.data())) {
    throw std::runtime_error("compression failed");
  }
  out.resize(size);
  return out;
}

TestTable::TestTable(std::initializer_list<std::pair<std::string, std::string>> files) {
  for (const auto& [key, text] : files) streams_.emplace_back(key, brotli(text));
  rebuild();
}

// An existing key keeps its entry and only its bytes change; a new key is appended and then sorted
// into place by rebuild.
void TestTable::store_raw(const std::string& key, std::vector<std::uint8_t> stream) {
  const auto it = std::find_if(streams_.begin(), streams_.end(),
                               [&](const auto& entry) { return entry.first == key; });
  if (it == streams_.end()) {
    streams_.emplace_back(key, std::move(stream));
  } else {
    it->second = std::move(stream);
  }
  rebuild();
}

void TestTable::rebuild() {
  std::sort(streams_.begin(), streams_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  pages_.clear();
  // Each StoredPage is made from the key and stream held in streams_, so every change to streams_
  // must be followed by rebuild.
  for (const auto& [key, stream] : streams_) pages_.push_back({key, stream});
}

}  // namespace kv::pages::testing
