// The application context: everything the host is configured with, built once at start-up
// on the context-creation thread and read-only afterwards.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "acl/authority.hpp"
#include "app/config.hpp"
#include "core/result.hpp"
#include "pages/page_provider.hpp"
#include "pages/page_table.hpp"

namespace kv::app {

struct AppContext {
  Config config;
  PackageInfo package;
  // 256 x 256 RGBA, 262,144 bytes, rows top to bottom; read-only data, not copied.
  std::span<const std::uint8_t> default_window_icon;
  std::unique_ptr<acl::Authority> authority;
  std::unique_ptr<pages::PageProvider> pages;
  // Installed in this order: core bridge, opener members, shell members.
  std::vector<std::string> bridge_scripts;
};

// Fails when `version`, the compiled-in version text, is not a semantic version.
Result<AppContext> build_app_context(pages::PageTableDescription table,
                                     std::string_view version = kVersion);

}  // namespace kv::app
