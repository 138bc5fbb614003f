/*
 * Serves a page by a binary search over the table's sorted keys and a fresh Brotli decompression
 * of the stored stream. Nothing is cached, so each get decodes again.
 */
#include "pages/page_provider.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <memory>

namespace kv::pages {
namespace {

constexpr std::size_t kChunk = 4096;

using Decoder = std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)>;

// The whole stream, or nothing if it is damaged, truncated or followed by stray bytes.
std::optional<std::vector<std::uint8_t>> decompress(std::span<const std::uint8_t> stream) {
  Decoder decoder(BrotliDecoderCreateInstance(nullptr, nullptr, nullptr),
                  &BrotliDecoderDestroyInstance);
  if (!decoder) return std::nullopt;
  std::vector<std::uint8_t> out;
  out.reserve(stream.size());
  std::array<std::uint8_t, kChunk> buffer;
  // Input is fed in pieces of at most kChunk bytes: offset marks how much has been handed over,
  // and available_in how much of that the decoder still holds.
  std::size_t offset = 0;
  std::size_t available_in = 0;
  const std::uint8_t* next_in = stream.data();
  for (;;) {
    if (available_in == 0 && offset < stream.size()) {
      next_in = stream.data() + offset;
      available_in = std::min(kChunk, stream.size() - offset);
      offset += available_in;
    }
    std::size_t available_out = buffer.size();
    std::uint8_t* next_out = buffer.data();
    const BrotliDecoderResult result = BrotliDecoderDecompressStream(
        decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
    // Whatever the result, the output written in this call is kept before the buffer is reused.
    out.insert(out.end(), buffer.data(), next_out);
    switch (result) {
      case BROTLI_DECODER_RESULT_SUCCESS:
        // Success with input left over means stray bytes after the stream, which count as damage.
        if (available_in != 0 || offset != stream.size()) return std::nullopt;
        return out;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
        // Wanting more input after all of it has been given means the stream is truncated.
        if (offset == stream.size()) return std::nullopt;
        break;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT: break;
      default: return std::nullopt;
    }
  }
}

}  // namespace

PageProvider::PageProvider(PageTableDescription table) : table_(table) {}

std::optional<std::vector<std::uint8_t>> PageProvider::get(std::string_view key) const {
  const auto pages = table_.pages;
  // lower_bound needs the table sorted by key, as PageTableDescription promises. A key that sorts
  // between two entries lands on a mismatch and gives nothing.
  const auto it = std::lower_bound(
      pages.begin(), pages.end(), key,
      [](const StoredPage& page, std::string_view wanted) { return page.key < wanted; });
  if (it == pages.end() || it->key != key) return std::nullopt;
  return decompress(it->bytes);
}

}  // namespace kv::pages
