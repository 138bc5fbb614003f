/*
 * Resolves a request path to a page. look_up_page decodes and trims the path, then tries four keys
 * built by page_key in turn against the provider. It turns an HTML page's bytes into valid UTF-8
 * and asks content_type_of for the page's type.
 */
#include "pages/page_lookup.hpp"

#include <array>
#include <optional>

#include "core/url.hpp"
#include "pages/content_type.hpp"
#include "pages/page_log.hpp"
#include "pages/utf8.hpp"

namespace kv::pages {
namespace {

bool ends_with_html(std::string_view key) { return key.ends_with(".html"); }

}  // namespace

// Empty segments vanish and a leading separator is optional: "a//b\c" and "/a/b/c" both give
// "/a/b/c", and "" gives "/".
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

  // For "docs" the keys tried are /docs, /docs.html, /docs/index.html and finally /index.html, so
  // an unknown path serves the index page.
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
    // The type is chosen from the decoded request path, not from the candidate that matched.
    const std::string_view type = content_type_of(*bytes, path);
    return FoundPage{std::move(*bytes), std::string(type)};
  }

  std::string error = "asset not found: " + path;
  log(LogLevel::error, error);
  return fail(std::move(error));
}

}  // namespace kv::pages
