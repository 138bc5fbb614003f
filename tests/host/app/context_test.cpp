/*
 * Checks build_app_context, which assembles the configuration, package info, window icon, page
 * table, bridge scripts and access authority from the embedded page table and an optional version
 * text. The first test inspects each part of a successful build. The second shows that a malformed
 * version fails the whole build with the version parser's message.
 */
#include "app/context.hpp"

#include <gtest/gtest.h>

#include "app/icon.hpp"
#include "scripts/scripts.hpp"

namespace kv::app {
namespace {

TEST(AppContext, IsBuiltFromTheCompiledInParts) {
  Result<AppContext> context = build_app_context(pages::embedded_page_table());
  ASSERT_TRUE(context.ok()) << context.error();

  EXPECT_EQ(context->config.product_name, "kv-analyser");
  EXPECT_EQ(context->config.identifier, "com.korvatek.license");
  EXPECT_TRUE(context->config.global_bridge);
  EXPECT_EQ(context->config.windows, std::vector<WindowConfig>{main_window()});
  EXPECT_EQ(context->config.plugin_settings.lookup("shell"), (Json{{"open", true}}));
  EXPECT_EQ(context->package.name, "kv-analyser");
  EXPECT_EQ(context->package.version.text(), "0.1.0");

  // The icon is the compiled-in data itself, not a copy.
  EXPECT_EQ(context->default_window_icon.data(), default_window_icon().data());
  // The embedded icon data is 262144 bytes long.
  EXPECT_EQ(context->default_window_icon.size(), 262'144u);

  ASSERT_NE(context->pages, nullptr);
  EXPECT_TRUE(context->pages->get("/index.html").has_value());

  // Bridge scripts come in a fixed order: core bridge, then opener members, then shell members.
  EXPECT_EQ(context->bridge_scripts,
            (std::vector<std::string>{std::string(scripts::core_bridge()),
                                      std::string(scripts::opener_members()),
                                      std::string(scripts::shell_members())}));

  ASSERT_NE(context->authority, nullptr);
  // The built authority grants opener's open_url to window "main" showing a local page.
  const acl::AccessDecision decision =
      context->authority->check("plugin:opener|open_url", WindowHandle("main"), "main",
                                acl::CallOrigin{true, "kv://localhost/index.html"});
  EXPECT_TRUE(std::holds_alternative<acl::Granted>(decision));
}

TEST(AppContext, FailsWhenTheVersionIsNotASemanticVersion) {
  // A missing patch number and an empty pre-release after '-' are both refused, each with its own
  // message.
  const std::vector<std::pair<std::string_view, std::string>> cases{
      {"0.1", "invalid semantic version `0.1`: expected major.minor.patch"},
      {"0.1.0-", "invalid semantic version `0.1.0-`: empty or invalid pre-release identifier"},
  };
  for (const auto& [version, error] : cases) {
    const Result<AppContext> context = build_app_context(pages::embedded_page_table(), version);
    ASSERT_FALSE(context.ok()) << error;
    EXPECT_EQ(context.error(), error);
  }
}

}  // namespace
}  // namespace kv::app
