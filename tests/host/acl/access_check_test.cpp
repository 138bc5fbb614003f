/*
 * Tests the access check of the authority, where each case is a command key, a window label, a
 * webview label and a page URL. `decide` wraps the window label in a WindowHandle, classifies the
 * URL under default OriginRules and calls `Authority::check`, which returns one of three
 * decisions: Granted, HostCommand or Refused. The parameterized cases and the open_url test run
 * against the compiled-in authority, built once and shared read-only. Another test builds its own
 * Authority from a hand-made GrantTable to reach shapes the compiled-in table lacks. The last
 * tests pin `split_key` and the refusal message texts.
 */
#include <gtest/gtest.h>

#include "acl/authority.hpp"
#include "acl/command_key.hpp"
#include "acl/messages.hpp"

namespace kv::acl {
namespace {

constexpr const char* kPage = "kv://localhost/index.html";

// The alternative of AccessDecision that a case expects: granted means Granted, host means
// HostCommand and refused means Refused.
enum class Outcome { granted, host, refused };

// The defaults make a call from window "main" and webview "main" on kPage, so most cases give only
// a key and an outcome.
struct AccessCase {
  const char* key;
  Outcome outcome;
  const char* window = "main";
  const char* webview = "main";
  const char* url = kPage;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name a failing
// parameter, instead of dumping the struct's bytes.
void PrintTo(const AccessCase& c, std::ostream* os) {
  *os << c.key << " from " << c.window << "/" << c.webview << " on " << c.url;
}

// A function-local static, built on first use and kept for the whole test run, so every test reads
// the same authority.
const Authority& authority() {
  static const std::unique_ptr<Authority> kBuilt = build_authority();
  return *kBuilt;
}

// Only the window label becomes a handle; the webview label is passed as plain text. The origin
// comes from the URL alone, with default rules.
AccessDecision decide(const Authority& a, const AccessCase& c) {
  const WindowHandle window(c.window);
  return a.check(c.key, window, c.webview, classify_origin(c.url, OriginRules{}));
}

class AccessCheck : public ::testing::TestWithParam<AccessCase> {};

// For granted, the decision's group and command must equal split_key's parts, for example "opener"
// and "open_url". For refused, the message must be exactly "Command <key> not allowed by ACL".
TEST_P(AccessCheck, DecidesFromTheGrantsOfTheMainWindow) {
  const AccessCase& c = GetParam();
  const AccessDecision decision = decide(authority(), c);
  switch (c.outcome) {
    case Outcome::granted: {
      ASSERT_TRUE(std::holds_alternative<Granted>(decision));
      const CommandKey parts = split_key(c.key);
      EXPECT_EQ(std::get<Granted>(decision).group, parts.group);
      EXPECT_EQ(std::get<Granted>(decision).command, parts.command);
      break;
    }
    case Outcome::host:
      ASSERT_TRUE(std::holds_alternative<HostCommand>(decision));
      EXPECT_EQ(std::get<HostCommand>(decision).key, c.key);
      break;
    case Outcome::refused:
      ASSERT_TRUE(std::holds_alternative<Refused>(decision));
      EXPECT_EQ(std::get<Refused>(decision).message,
                std::string("Command ") + c.key + " not allowed by ACL");
      break;
  }
}

// Keys must match a grant exactly, and window labels are compared case-sensitively ("Main" is
// refused). An empty key is treated as a host command. The channel fetch is granted even from
// another window on a remote page.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccessCheck,
    ::testing::Values(
        AccessCase{"plugin:opener|open_url", Outcome::granted},
        AccessCase{"plugin:opener|reveal_item_in_dir", Outcome::granted},
        AccessCase{"plugin:shell|open", Outcome::granted},
        AccessCase{"plugin:opener|open_path", Outcome::refused},
        AccessCase{"plugin:shell|execute", Outcome::refused},
        AccessCase{"plugin:shell|spawn", Outcome::refused},
        AccessCase{"plugin:window|set_title", Outcome::refused},
        AccessCase{"plugin:webview|set_webview_zoom", Outcome::refused},
        AccessCase{"plugin:window|maximize", Outcome::refused},
        AccessCase{"plugin:window|unmaximize", Outcome::refused},
        AccessCase{"plugin:window|title", Outcome::granted},
        AccessCase{"plugin:window|is_maximized", Outcome::granted},
        AccessCase{"plugin:window|internal_toggle_maximize", Outcome::granted},
        AccessCase{"plugin:app|toolkit_version", Outcome::granted},
        // letter case and a missing bar find no grant
        AccessCase{"plugin:Opener|open_url", Outcome::refused},
        AccessCase{"plugin:opener|Open_url", Outcome::refused},
        AccessCase{"plugin:opener", Outcome::refused},
        AccessCase{"plugin:opener|open_url|", Outcome::refused},
        // every grant is for local pages
        AccessCase{"plugin:opener|open_url", Outcome::refused, "main", "main",
                   "https://example.com/"},
        AccessCase{"plugin:window|title", Outcome::refused, "main", "main",
                   "http://localhost/index.html"},
        AccessCase{"plugin:window|title", Outcome::granted, "main", "main", "kv://kv.localhost/"},
        // no group is needed to pass the check
        AccessCase{"plugin:tray|new", Outcome::granted},
        // the webview's own label does not matter; the window's does
        AccessCase{"plugin:opener|open_url", Outcome::granted, "main", "preview"},
        AccessCase{"plugin:opener|open_url", Outcome::refused, "other", "main"},
        AccessCase{"plugin:opener|open_url", Outcome::refused, "Main", "main"},
        // the channel fetch passes unchecked, even from elsewhere
        AccessCase{"plugin:__CHANNEL__|fetch", Outcome::granted, "other", "other",
                   "https://example.com/"},
        // host commands pass from local pages only
        AccessCase{"print_hello", Outcome::host}, AccessCase{"", Outcome::host},
        AccessCase{"print_hello", Outcome::refused, "main", "main", "https://example.com/"}));

// A Granted decision carries the grant entries that fit the call, here the single entry for window
// "main". The opener's global scope holds four allow values and no deny values.
TEST(AccessCheck, GrantedOpenUrlCarriesTheFittedEntry) {
  const auto decision = decide(authority(), {"plugin:opener|open_url", Outcome::granted});
  ASSERT_TRUE(std::holds_alternative<Granted>(decision));
  const Granted& granted = std::get<Granted>(decision);
  EXPECT_EQ(granted.group, "opener");
  EXPECT_EQ(granted.command, "open_url");
  ASSERT_EQ(granted.entries.size(), 1u);
  EXPECT_EQ(granted.entries.front().windows.front().text(), "main");
  ASSERT_NE(authority().global_scope("opener"), nullptr);
  EXPECT_EQ(authority().global_scope("opener")->allow.size(), 4u);
  EXPECT_TRUE(authority().global_scope("opener")->deny.empty());
}

// Each text goes through GlobPattern::compile and the result is dereferenced, so every pattern
// passed here must compile. A null remote leaves the entry without a remote pattern.
GrantEntry entry(std::vector<const char*> windows, std::vector<const char*> webviews = {},
                 const char* remote = nullptr) {
  GrantEntry e;
  for (const char* w : windows) e.windows.push_back(*GlobPattern::compile(w));
  for (const char* w : webviews) e.webviews.push_back(*GlobPattern::compile(w));
  if (remote) e.remote = *GlobPattern::compile(remote);
  return e;
}

// Grants of other shapes than the compiled-in table: denials, remote pages, webview
// patterns, several entries, the host-command check.
TEST(AccessCheck, OtherGrantShapes) {
  GrantTable table;
  // The same key with the same entry in both allowed and denied is refused, as checked further
  // down, so a fitting denial outweighs a fitting grant.
  table.allowed["plugin:a|denied"] = {entry({"main"})};
  table.denied["plugin:a|denied"] = {entry({"main"})};
  // This entry fits only pages whose URL matches the remote pattern; the local kPage does not fit
  // it.
  table.allowed["plugin:a|remote"] = {entry({"main"}, {}, "https://example.com/*")};
  // The window pattern does not fit "main", but the webview pattern "pre*" fits webview "preview".
  // The expectations below show that such a call is granted and one from webview "main" is
  // refused.
  table.allowed["plugin:a|webview"] = {entry({"nomatch"}, {"pre*"})};
  // For a call from window "main" on a local page, "x" does not fit, "m*" fits, and "*" is
  // excluded by its remote pattern, so only the "m*" entry travels with the decision.
  table.allowed["plugin:a|two"] = {entry({"x"}), entry({"m*"}), entry({"*"}, {}, "https://*")};
  table.allowed["host_cmd"] = {entry({"main"})};
  table.check_host_commands = true;
  // The catalogue is empty, so every decision here rests on the table alone.
  const Authority a(Catalogue{}, std::move(table));

  // Both Granted and HostCommand count as passing; only Refused fails.
  const auto is_granted = [&](const char* key, const char* window, const char* webview,
                              const char* url) {
    const AccessDecision d = decide(a, {key, Outcome::granted, window, webview, url});
    return !std::holds_alternative<Refused>(d);
  };
  EXPECT_FALSE(is_granted("plugin:a|denied", "main", "main", kPage));
  EXPECT_TRUE(is_granted("plugin:a|remote", "main", "main", "https://example.com/page"));
  EXPECT_FALSE(is_granted("plugin:a|remote", "main", "main", "https://example.org/page"));
  EXPECT_FALSE(is_granted("plugin:a|remote", "main", "main", kPage));
  EXPECT_TRUE(is_granted("plugin:a|webview", "main", "preview", kPage));
  EXPECT_FALSE(is_granted("plugin:a|webview", "main", "main", kPage));
  // Only the entries that fit the call travel with it.
  const AccessDecision two = decide(a, {"plugin:a|two", Outcome::granted, "main", "w", kPage});
  ASSERT_TRUE(std::holds_alternative<Granted>(two));
  ASSERT_EQ(std::get<Granted>(two).entries.size(), 1u);
  EXPECT_EQ(std::get<Granted>(two).entries.front().windows.front().text(), "m*");
  // With the host-command check on, host commands need a grant even from local pages.
  EXPECT_TRUE(is_granted("host_cmd", "main", "main", kPage));
  // "other_cmd" has no grant, so it is refused once check_host_commands is on.
  EXPECT_FALSE(is_granted("other_cmd", "main", "main", kPage));
}

// The key must start with lowercase "plugin:". The group runs to the first bar and the command to
// the next one, so "a|b|c" gives "a" and "b". A missing bar leaves the command empty, and a key
// that is not a plugin key leaves both parts empty.
TEST(CommandKey, Splits) {
  struct SplitCase {
    const char* key;
    bool plugin;
    const char* group;
    const char* command;
  };
  for (const SplitCase& c :
       {SplitCase{"plugin:opener|open_url", true, "opener", "open_url"},
        SplitCase{"plugin:opener", true, "opener", ""}, SplitCase{"plugin:a|b|c", true, "a", "b"},
        SplitCase{"plugin:|x", true, "", "x"}, SplitCase{"open_url", false, "", ""},
        SplitCase{"Plugin:a|b", false, "", ""}}) {
    const CommandKey parts = split_key(c.key);
    EXPECT_EQ(parts.plugin, c.plugin) << c.key;
    EXPECT_EQ(parts.group, c.group) << c.key;
    EXPECT_EQ(parts.command, c.command) << c.key;
  }
}

// The three refusal texts that callers compare against, spelled out byte for byte.
TEST(Messages, RefusalTexts) {
  EXPECT_EQ(not_allowed_by_acl("plugin:opener|open_path"),
            "Command plugin:opener|open_path not allowed by ACL");
  EXPECT_EQ(plugin_not_found("tray"), "plugin tray not found");
  EXPECT_EQ(command_not_found("nope"), "Command nope not found");
}

}  // namespace
}  // namespace kv::acl
