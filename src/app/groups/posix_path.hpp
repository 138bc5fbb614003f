// Lexical POSIX path operations on the text itself. Paths from the page can be many
// megabytes long, so nothing here splits a path into one object per component: each
// operation works in time and memory linear in its input.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kv::app::posix_path {

bool is_absolute(std::string_view path);
// Trailing separators removed; the root keeps its one separator.
std::string_view without_trailing_separators(std::string_view path);
// The text after the last separator ("" for the root or the empty path).
std::string_view file_name(std::string_view path);
// The path up to its last component, without separators between them; "/" for an entry
// of the root, "" for a single relative component.
std::string_view parent(std::string_view path);
// The file name's last ".xxx", including the dot; "" for "." and "..", for names without
// a dot and for names whose only dot leads.
std::string_view extension(std::string_view path);
// Each part appended after a separator; an absolute part starts the path anew.
std::string joined(const std::vector<std::string>& parts);
// Redundant separators, "." and resolvable ".." removed, no trailing separator, "." for
// an empty result.
std::string normal_form(std::string_view path);

}  // namespace kv::app::posix_path
