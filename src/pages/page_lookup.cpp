#include "pages/page_lookup.hpp"

#include <array>
#include <optional>

#include "pages/content_type.hpp"
#include "pages/page_log.hpp"
#include "pages/utf8.hpp"

namespace kv::pages {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%XX" becomes the byte XX; a "%" without two hex digits stays as it is.
std::string percent_decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hex_value(text[i + 1]);
      const int low = hex_value(text[i + 2]);
      if (high >= 0 && low >= 0) {
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    bytes += text[i];
  }
  return bytes;
}

bool ends_with_html(std::string_view key) { return key.ends_with(".html"); }

}  // namespace

std::string page_key(std::string_view path) {
  std::string key;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) {
      key += '/';
      key.append(path.substr(start, end - start));
    }
    start = end + 1;
  }
  return key.empty() ? "/" : key;
}

Result<FoundPage> look_up_page(const PageProvider& provider, std::string_view raw) {
  if (raw.ends_with('/')) raw.remove_suffix(1);
  std::string path = utf8_lossy(percent_decode(raw));
  if (path.empty()) {
    path = "index.html";
  } else if (path.front() == '/') {
    path.erase(0, 1);
  }

  const std::array<std::string, 4> candidates{path, path + ".html", path + "/index.html",
                                              "index.html"};
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (i > 0) {
      log(LogLevel::debug, "Asset `" + path + "` not found; fallback to " + candidates[i]);
    }
    const std::string key = page_key(candidates[i]);
    std::optional<std::vector<std::uint8_t>> bytes = provider.get(key);
    if (!bytes) continue;
    if (ends_with_html(key)) {
      const std::string text =
          utf8_lossy({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
      bytes->assign(text.begin(), text.end());
    }
    const std::string_view type = content_type_of(*bytes, path);
    return FoundPage{std::move(*bytes), std::string(type)};
  }

  std::string error = "asset not found: " + path;
  log(LogLevel::error, error);
  return fail(std::move(error));
}

}  // namespace kv::pages
