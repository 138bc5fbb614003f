/*
 * Implements the path helpers by scanning the text with string_view slices that point into the
 * caller's string, so a returned view is valid only while that string lives. joined and
 * normal_form build new strings.
 */
#include "app/groups/posix_path.hpp"

#include <algorithm>

namespace kv::app::posix_path {

bool is_absolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string_view without_trailing_separators(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

std::string_view file_name(std::string_view path) {
  auto last = path.rfind('/');
  return last == std::string_view::npos ? path : path.substr(last + 1);
}

std::string_view parent(std::string_view path) {
  auto last = path.rfind('/');
  if (last == std::string_view::npos) return {};
  while (last > 0 && path[last - 1] == '/') --last;
  return last == 0 ? path.substr(0, 1) : path.substr(0, last);
}

std::string_view extension(std::string_view path) {
  std::string_view name = file_name(path);
  if (name == "." || name == "..") return {};
  auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  return name.substr(dot);
}

std::string joined(const std::vector<std::string>& parts) {
  std::string result;
  for (const auto& part : parts) {
    if (is_absolute(part)) {
      result = part;
      continue;
    }
    // An empty part adds only a separator: {"a", ""} gives "a/", which normal_form later trims.
    if (!result.empty() && result.back() != '/') result += '/';
    result += part;
  }
  return result;
}

std::string normal_form(std::string_view path) {
  const bool absolute = is_absolute(path);
  std::string out = absolute ? "/" : "";
  const std::size_t base = out.size();
  // Leading ".." components of a relative path stay; they are always in front.
  std::size_t kept_parents = 0;
  std::size_t components = 0;
  std::size_t start = 0;
  // Using <= lets the loop read the final component after the last separator; start then passes
  // the end and the loop stops.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view component = path.substr(start, end - start);
    start = end + 1;
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      if (components > kept_parents) {
        // Drop the last component with its separator; each byte is dropped at most once.
        std::size_t cut = out.rfind('/');
        // Traced: for "/a/..", out holds "/a", the last separator is at 0 and base is 1, so out
        // becomes "/". For "a/..", out becomes "", and the function returns ".".
        out.resize(cut == std::string::npos ? base : std::max(cut, base));
        --components;
        continue;
      }
      if (absolute) continue;  // ".." of the root is the root
      ++kept_parents;
    }
    if (out.size() > base) out += '/';
    out.append(component);
    ++components;
  }
  return out.empty() ? "." : out;
}

}  // namespace kv::app::posix_path
