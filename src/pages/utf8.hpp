// Turning bytes that should be UTF-8 into valid UTF-8 text.
#pragma once
#include <string>
#include <string_view>

namespace kv::pages {

// `bytes` with every maximal ill-formed subsequence replaced by U+FFFD, as browsers and
// the Unicode standard's recommended practice do.
std::string utf8_lossy(std::string_view bytes);

}  // namespace kv::pages
