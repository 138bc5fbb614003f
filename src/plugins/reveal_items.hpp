// What show-in-folder may hand to the desktop: items on this machine only, each with a
// folder that exists, so neither a remote address nor a file ever reaches a handler.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"

namespace kv::plugins {

struct RevealItem {
  std::string path;    // absolute, lexically normal
  std::string folder;  // the folder that holds it (the root for the root itself)
  bool operator==(const RevealItem&) const = default;
};

// Show in folder's refusal: "cannot show", `item` quoted as the page sent it, "in its
// folder: " and why.
Error refuse_reveal(std::string_view item, std::string_view reason);

// An absolute path, or a file: address on this machine, as an absolute path. Anything else
// (web and other addresses, relative paths) is refused with a text naming the item.
Result<std::string> local_path(std::string_view item);

// Every item as a local path with its folder, which must be an existing folder; the first
// item that fails refuses the whole list.
Result<std::vector<RevealItem>> reveal_items(const std::vector<std::string>& items);

}  // namespace kv::plugins
