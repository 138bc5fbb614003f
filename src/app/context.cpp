#include "app/context.hpp"

#include "app/icon.hpp"
#include "scripts/scripts.hpp"

namespace kv::app {

Result<AppContext> build_app_context(pages::PageTableDescription table) {
  return build_app_context_from(ContextInputs{}, table);
}

Result<AppContext> build_app_context_from(const ContextInputs& inputs,
                                          pages::PageTableDescription table) {
  // Identity, window, build, bundle and plug-in settings, then the record from them.
  Result<Config> config = make_config(inputs.dev_server_url);
  if (!config) return fail(config.error());

  auto pages = std::make_unique<pages::PageProvider>(table);

  Result<PackageInfo> package = make_package_info(inputs.version);
  if (!package) return fail(package.error());

  std::unique_ptr<acl::Authority> authority = acl::build_authority();
  if (!authority) return fail("the permission catalogue and command grants could not be built");

  return AppContext{
      std::move(*config),
      std::move(*package),
      default_window_icon(),
      std::move(authority),
      std::move(pages),
      {std::string(scripts::core_bridge()), std::string(scripts::opener_members()),
       std::string(scripts::shell_members())},
  };
}

}  // namespace kv::app
