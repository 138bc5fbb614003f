#include "plugins/reveal_items.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/json.hpp"
#include "core/url.hpp"

namespace kv::plugins {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNotLocal = "not a local path (an absolute path or a file: address)";

// The item as the page sent it, quoted; broken UTF-8 is shown replaced.
std::string json_text(std::string_view item) {
  return Json(std::string(item)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool equals_lower(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() &&
         std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

// The path of a file: address on this machine ("file:///p", "file://localhost/p" or
// "file:/p"), decoded; nothing for another machine, a query, a fragment or a broken escape.
// The parser refuses a file address with a user name or port, empty ones too.
std::optional<std::string> file_address_path(std::string_view item) {
  const auto url = parse_url(item);
  if (!url || url->scheme != "file" || url->query || url->fragment) return std::nullopt;
  if (!url->host.empty() && !equals_lower(url->host, "localhost"))
    return std::nullopt;  // another machine
  return percent_decode_strict(url->path);
}

}  // namespace

Error refuse_reveal(std::string_view item, std::string_view reason) {
  return fail("cannot show " + json_text(item) + " in its folder: " + std::string(reason));
}

Result<std::string> local_path(std::string_view item) {
  std::optional<std::string> path =
      item.starts_with('/') ? std::optional<std::string>(item) : file_address_path(item);
  if (!path || !path->starts_with('/') || path->find('\0') != std::string::npos)
    return refuse_reveal(item, kNotLocal);
  // "//" at the start names the root like "/" does here; kept, it would reach the desktop
  // as an address with a host ("file:////").
  const std::size_t extra = path->find_first_not_of('/');
  path->erase(0, (extra == std::string::npos ? path->size() : extra) - 1);
  return std::move(*path);
}

Result<std::vector<RevealItem>> reveal_items(const std::vector<std::string>& items) {
  std::vector<RevealItem> out;
  out.reserve(items.size());
  for (const auto& item : items) {
    auto path = local_path(item);
    if (!path) return fail(path.error());
    fs::path normal = fs::path(*path).lexically_normal();
    // "/a/b/" names "/a/b"; the root is its own folder.
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    const fs::path folder = normal.has_relative_path() ? normal.parent_path() : normal;
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
      return refuse_reveal(item, json_text(folder.string()) + " is not an existing folder");
    }
    out.push_back({normal.string(), folder.string()});
  }
  return out;
}

}  // namespace kv::plugins
