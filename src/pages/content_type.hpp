// The Content-Type of a served page: what its bytes show, else what its path's
// extension says, else HTML.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace kv::pages {

// The eight bytes every PNG file begins with.
inline constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1A\n", 8};

std::string_view content_type_of(std::span<const std::uint8_t> bytes, std::string_view path);

}  // namespace kv::pages
