// Ordered maps keyed by text, compared byte for byte (a prefix sorts first), as the
// catalogue, the grants and the global scopes are walked and looked up.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace kv::acl {

// std::string compares through char_traits<char>, which orders as unsigned bytes.
template <class T>
using TextMap = std::map<std::string, T, std::less<>>;

// Files a value under a key. A key already present keeps its key text and takes the new
// value; the earlier value is handed back so the caller decides when it goes.
template <class T>
std::optional<T> file(TextMap<T>& map, std::string key, T value) {
  auto [it, inserted] = map.try_emplace(std::move(key), std::move(value));
  if (inserted) return std::nullopt;
  return std::exchange(it->second, std::move(value));
}

}  // namespace kv::acl
