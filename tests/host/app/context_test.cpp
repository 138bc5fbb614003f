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
  EXPECT_EQ(context->config.windows, std::vector<WindowConfig>{main_window()});
  EXPECT_EQ(context->config.plugin_settings.lookup("shell"), (Json{{"open", true}}));
  EXPECT_EQ(context->package.name, "kv-analyser");
  EXPECT_EQ(context->package.version.text(), "0.1.0");

  // The icon is the compiled-in data itself, not a copy.
  EXPECT_EQ(context->default_window_icon.data(), default_window_icon().data());
  EXPECT_EQ(context->default_window_icon.size(), 262'144u);

  ASSERT_NE(context->pages, nullptr);
  EXPECT_EQ(context->pages->list(), pages::PageProvider(pages::embedded_page_table()).list());
  EXPECT_TRUE(context->pages->get("/index.html").has_value());

  EXPECT_EQ(context->bridge_scripts,
            (std::vector<std::string>{std::string(scripts::core_bridge()),
                                      std::string(scripts::opener_members()),
                                      std::string(scripts::shell_members())}));

  ASSERT_NE(context->authority, nullptr);
  const acl::AccessDecision decision =
      context->authority->check("plugin:opener|open_url", WindowHandle("main"), "main",
                                acl::CallOrigin{true, "kv://localhost/index.html"});
  EXPECT_TRUE(std::holds_alternative<acl::Granted>(decision));
}

TEST(AppContext, FailsWhenAParsedTextIsBad) {
  struct Case {
    ContextInputs inputs;
    std::string error;
  };
  const std::vector<Case> cases{
      {{"0.1", kDevServerUrl}, "invalid semantic version `0.1`: expected major.minor.patch"},
      {{"0.1.0-", kDevServerUrl},
       "invalid semantic version `0.1.0-`: empty or invalid pre-release identifier"},
      {{kVersion, "//localhost:1420/"},
       "invalid URL `//localhost:1420/`: relative URL without a scheme"},
      {{kVersion, "http://localhost:1420a/"},
       "invalid URL `http://localhost:1420a/`: invalid port number"},
      // The address is read before the version.
      {{"x", "http://"}, "invalid URL `http://`: empty host"},
  };
  for (const Case& c : cases) {
    const Result<AppContext> context =
        build_app_context_from(c.inputs, pages::embedded_page_table());
    ASSERT_FALSE(context.ok()) << c.error;
    EXPECT_EQ(context.error(), c.error);
  }
}

}  // namespace
}  // namespace kv::app
