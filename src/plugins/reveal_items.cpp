#include "plugins/reveal_items.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/json.hpp"

namespace kv::plugins {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNotLocal = "not a local path (an absolute path or a file: address)";

// The item as the page sent it, quoted; broken UTF-8 is shown replaced.
std::string json_text(std::string_view item) {
  return Json(std::string(item)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

Error refuse(std::string_view item, std::string_view reason) {
  return fail("cannot show " + json_text(item) + " in its folder: " + std::string(reason));
}

bool equals_lower(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() &&
         std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const int lower = std::tolower(static_cast<unsigned char>(c));
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// "%2F" and the like decoded; nothing for a broken escape or an escaped NUL.
std::optional<std::string> percent_decoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hex_value(text[i + 1]);
    const int low = hex_value(text[i + 2]);
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

// The path of a file: address ("file:///p", "file://localhost/p" or "file:/p").
std::optional<std::string> file_address_path(std::string_view rest) {
  if (rest.find_first_of("?#") != std::string_view::npos) return std::nullopt;
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && !equals_lower(host, "localhost")) return std::nullopt;  // another machine
    rest.remove_prefix(slash);
  }
  return percent_decoded(rest);
}

}  // namespace

Result<std::string> local_path(std::string_view item) {
  std::optional<std::string> path;
  if (item.starts_with('/')) {
    path = std::string(item);
  } else if (const std::size_t colon = item.find(':');
             colon != std::string_view::npos && equals_lower(item.substr(0, colon), "file")) {
    path = file_address_path(item.substr(colon + 1));
  }
  if (!path || !path->starts_with('/') || path->find('\0') != std::string::npos)
    return refuse(item, kNotLocal);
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
      return refuse(item, json_text(folder.string()) + " is not an existing folder");
    }
    out.push_back({normal.string(), folder.string()});
  }
  return out;
}

}  // namespace kv::plugins
