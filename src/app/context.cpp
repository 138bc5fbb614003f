/*
 * Assembles the AppContext from the compiled-in configuration, the page table, the package
 * information and the permission authority. It returns the first failure; otherwise it moves every
 * part into the record.
 */
#include "app/context.hpp"

#include "app/icon.hpp"
#include "scripts/scripts.hpp"

namespace kv::app {

Result<AppContext> build_app_context(pages::PageTableDescription table, std::string_view version) {
  // Identity, window, build, bundle and plug-in settings, then the record from them.
  Config config = make_config();

  auto pages = std::make_unique<pages::PageProvider>(table);

  Result<PackageInfo> package = make_package_info(version);
  if (!package) return fail(package.error());

  std::unique_ptr<acl::Authority> authority = acl::build_authority();
  // A null authority is the only failure signal build_authority gives here, so it is turned into a
  // message.
  if (!authority) return fail("the permission catalogue and command grants could not be built");

  return AppContext{
      std::move(config),
      std::move(*package),
      default_window_icon(),
      std::move(authority),
      std::move(pages),
      {std::string(scripts::core_bridge()), std::string(scripts::opener_members()),
       std::string(scripts::shell_members())},
  };
}

}  // namespace kv::app
