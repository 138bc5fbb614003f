// Where a bridge call comes from: a page the host serves itself (local) or anything else
// (remote, with its address). The grants test this, not the page origin of the scheme.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/scheme.hpp"

namespace kv::acl {

struct CallOrigin {
  bool local = false;
  std::string url;  // the webview's current address
};

struct OriginRules {
  std::string page_scheme{kScheme};
  std::string page_host{kPageHost};
  std::string app_url{kStartPage};  // the window's start page
  std::vector<std::string> registered_schemes = {std::string(kScheme)};
};

CallOrigin classify_origin(std::string_view current_url, const OriginRules& rules);

}  // namespace kv::acl
