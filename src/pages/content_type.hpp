// The Content-Type of a served page: what its bytes show, else what its path's
// extension says, else HTML.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace kv::pages {

std::string_view content_type_of(std::span<const std::uint8_t> bytes, std::string_view path);

}  // namespace kv::pages
