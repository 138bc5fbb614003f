/*
 * Drives the opener plugin end to end. Arguments are parsed, the target is checked against the
 * scopes carried by the granted call, and a FakeLauncher records what would have been launched
 * instead of running anything. The Opener fixture builds the compiled-in authority, initializes
 * the plugin with empty settings, and sends each command with a context granted for
 * "plugin:opener|open_url" on window "main". A refusal names the target and any program, and
 * leaves the launcher untouched. The OpenerScopes tests build their own grant tables to reach
 * command scopes, program conditions and a broken scope value.
 */
#include <gtest/gtest.h>

#include "fake_launcher.hpp"
#include "granted_call.hpp"
#include "plugins/plugins.hpp"
#include "printable.hpp"
#include "scripts/scripts.hpp"

namespace kv::plugins {
namespace {

using testing::FakeLauncher;
using testing::LaunchCall;

class Opener : public ::testing::Test {
 protected:
  // The authority must exist before any call, because `call` grants against it; initialize must
  // succeed before handle is used.
  void SetUp() override {
    authority_ = acl::build_authority();
    ASSERT_NE(authority_, nullptr);
    ASSERT_TRUE(opener_->initialize(Json::object()).ok());
  }

  // A fresh grant is made on every call. handle returns nullopt for a command the plugin does not
  // know; turning that into a failed Reply lets the test continue after the expectation reports
  // it.
  Reply call(std::string_view command, const Json& args) {
    const auto call = testing::grant(*authority_, "plugin:opener|open_url");
    auto reply = opener_->handle(command, args, call.context());
    EXPECT_TRUE(reply.has_value()) << command;
    return reply ? std::move(*reply) : Reply(fail("not handled"));
  }

  std::unique_ptr<acl::Authority> authority_;
  // The launcher is shared with the plugin so the test can read `calls` after the plugin has
  // recorded into it.
  std::shared_ptr<FakeLauncher> launcher_ = std::make_shared<FakeLauncher>();
  // The second argument controls whether the plugin provides a link-click script, as
  // OpenerSettings.LinkClickScriptOnlyWhenOpeningLinksOnClick shows.
  std::unique_ptr<Plugin> opener_ = make_opener_plugin(launcher_, true);
};

struct AddressCase {
  const char* url;
  const char* with;  // nullptr: no `with`
  bool allowed;
};

void PrintTo(const AddressCase& c, std::ostream* os) {
  *os << testing::printable(c.url) << " with " << (c.with ? c.with : "-");
}

class OpenerAddress : public Opener, public ::testing::WithParamInterface<AddressCase> {};

// An admitted address is launched once through the "default" handler with the URL unchanged, and
// the reply is JSON null. A refusal reads "Not allowed to open url <url>", with " with <program>"
// appended when a program was named.
TEST_P(OpenerAddress, OpensOnlyAdmittedAddressesWithTheDefaultHandler) {
  const AddressCase& c = GetParam();
  Json args = {{"url", c.url}};
  if (c.with) args["with"] = c.with;
  const Reply reply = call("open_url", args);
  if (c.allowed) {
    ASSERT_TRUE(reply.ok()) << reply.error();
    EXPECT_TRUE(reply->is_null());
    EXPECT_EQ(launcher_->calls, (std::vector<LaunchCall>{{"default", {c.url}}}));
  } else {
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error(), std::string("Not allowed to open url ") + c.url +
                                 (c.with ? std::string(" with ") + c.with : ""));
    EXPECT_TRUE(launcher_->calls.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenerAddress,
    ::testing::Values(
        AddressCase{"https://example.com/", nullptr, true},
        AddressCase{"http://example.com/a?b#c", nullptr, true},
        AddressCase{"http://", nullptr, true}, AddressCase{"https://a", nullptr, true},
        AddressCase{"mailto:", nullptr, true}, AddressCase{"mailto:a@b.pl", nullptr, true},
        AddressCase{"tel:+48123456789", nullptr, true},
        AddressCase{"https://\xc5\xbc\xc3\xb3\xc5\x82w.pl", nullptr, true},
        AddressCase{"HTTPS://example.com/", nullptr, false},
        AddressCase{"Mailto:a@b.pl", nullptr, false},
        AddressCase{"ftp://example.com/", nullptr, false},
        AddressCase{"file:///etc/passwd", nullptr, false},
        AddressCase{"javascript:alert(1)", nullptr, false}, AddressCase{"", nullptr, false},
        AddressCase{" https://example.com/", nullptr, false},
        AddressCase{"https:/example.com", nullptr, false},
        // the default condition admits only calls that name no program
        AddressCase{"https://example.com/", "firefox", false},
        AddressCase{"https://example.com/", "inAppBrowser", false}));

// The message is the prefix followed by the URL as given, so an empty URL leaves the trailing
// space in place.
TEST_F(Opener, EmptyAddressRefusalEndsInItsSpace) {
  const Reply reply = call("open_url", {{"url", ""}});
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error(), "Not allowed to open url ");
}

// A JSON null `with` is treated as if the key were absent: the scope's no-program condition
// applies and the default handler runs.
TEST_F(Opener, NullWithIsNoProgram) {
  const Reply reply = call("open_url", {{"url", "https://a.pl"}, {"with", nullptr}});
  ASSERT_TRUE(reply.ok()) << reply.error();
  EXPECT_EQ(launcher_->calls, (std::vector<LaunchCall>{{"default", {"https://a.pl"}}}));
}

// Each error has the form "invalid args `<key>` for command `<command>`: <reason>". It is returned
// before any scope check or launch, so the launcher stays empty across all five cases.
TEST_F(Opener, ArgumentErrorsOpenNothing) {
  struct Case {
    const char* command;
    Json args;
    const char* error;
  };
  const Case cases[] = {
      {"open_url", Json::object(),
       "invalid args `url` for command `open_url`: command open_url missing required key url"},
      {"open_url",
       {{"url", 5}},
       "invalid args `url` for command `open_url`: invalid type: integer `5`, expected a string"},
      {"open_url",
       {{"url", "https://a.pl"}, {"with", false}},
       "invalid args `with` for command `open_url`: invalid type: boolean `false`, expected a "
       "string"},
      {"open_path", Json::object(),
       "invalid args `path` for command `open_path`: command open_path missing required key path"},
      {"reveal_item_in_dir",
       {{"paths", "a"}},
       "invalid args `paths` for command `reveal_item_in_dir`: invalid type: string \"a\", "
       "expected a sequence of "
       "strings"},
  };
  for (const Case& c : cases) {
    const Reply reply = call(c.command, c.args);
    ASSERT_FALSE(reply.ok()) << c.args.dump();
    EXPECT_EQ(reply.error(), c.error);
  }
  EXPECT_TRUE(launcher_->calls.empty());
}

// The launcher's failure text becomes the error unchanged. The single recorded call shows that the
// launch was attempted once and not retried.
TEST_F(Opener, LaunchFailureTextIsTheAnswer) {
  launcher_->failure = "No application is registered for this address (os error 1155)";
  const Reply reply = call("open_url", {{"url", "https://a.pl"}});
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error(), launcher_->failure);
  EXPECT_EQ(launcher_->calls.size(), 1u);
}

// The compiled-in scopes hold no "path" entry, so every open_path call is refused. A named program
// is appended to the message in the same way as for URLs.
TEST_F(Opener, OpenPathHasNoScopeThatAdmitsIt) {
  const Reply plain = call("open_path", {{"path", "/tmp/report.txt"}});
  ASSERT_FALSE(plain.ok());
  EXPECT_EQ(plain.error(), "Not allowed to open path /tmp/report.txt");
  const Reply with = call("open_path", {{"path", "/tmp/report.txt"}, {"with", "gedit"}});
  EXPECT_EQ(with.error(), "Not allowed to open path /tmp/report.txt with gedit");
  EXPECT_TRUE(launcher_->calls.empty());
}

// An empty list returns null without launching. Otherwise every item contributes two arguments,
// the path and then its folder, to one "reveal" call. A file: address is decoded, so %20 becomes a
// space.
TEST_F(Opener, RevealItemInDir) {
  const Reply empty = call("reveal_item_in_dir", {{"paths", Json::array()}});
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty->is_null());
  EXPECT_TRUE(launcher_->calls.empty());
  const Reply two = call("reveal_item_in_dir", {{"paths", {"/tmp/a", "file:///tmp/b%20c"}}});
  ASSERT_TRUE(two.ok()) << two.error();
  EXPECT_EQ(launcher_->calls,
            (std::vector<LaunchCall>{{"reveal", {"/tmp/a", "/tmp", "/tmp/b c", "/tmp"}}}));
}

// Every item is checked before anything launches, so one non-local item refuses the whole list,
// and the error quotes that item as it was written.
TEST_F(Opener, RevealRefusesTheWholeListWhenOneItemIsNotLocal) {
  const Reply mixed =
      call("reveal_item_in_dir", {{"paths", {"/tmp/a", "HTTPS://evil.example/dir/page"}}});
  ASSERT_FALSE(mixed.ok());
  EXPECT_EQ(mixed.error(),
            "cannot show \"HTTPS://evil.example/dir/page\" in its folder: not a local path (an "
            "absolute path or a "
            "file: address)");
  EXPECT_TRUE(launcher_->calls.empty());
}

// "open" is a command of the shell plugin, not of the opener, so handle returns nullopt rather
// than an error.
TEST_F(Opener, UnknownCommandIsNotHandled) {
  const auto call = testing::grant(*authority_, "plugin:opener|open_url");
  EXPECT_FALSE(opener_->handle("open", {{"url", "https://a.pl"}}, call.context()).has_value());
  EXPECT_EQ(opener_->name(), "opener");
}

TEST_F(Opener, WithoutAuthorityNothingIsAdmitted) {
  // A default CommandContext carries no authority and no granted entries, so the scope check
  // refuses with the ordinary message.
  const auto reply = opener_->handle("open_url", {{"url", "https://a.pl"}}, CommandContext{});
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->error(), "Not allowed to open url https://a.pl");
  EXPECT_TRUE(launcher_->calls.empty());
}

// Scopes of other shapes than the compiled-in one: command scopes of the fitted entries,
// program conditions, an unusable scope value.
TEST(OpenerScopes, CommandScopesAndProgramConditions) {
  acl::GrantTable table;
  acl::GrantEntry entry;
  entry.scope = 1;
  entry.windows.push_back(*acl::GlobPattern::compile("main"));
  table.allowed["plugin:opener|open_url"] = {entry};
  table.command_scopes[1] =
      acl::Scope{{{{"url", "https://*"}, {"app", "firefox"}}}, {{{"url", "https://evil.*"}}}};
  table.global_scopes["opener"] = acl::Scope{{{{"url", "https://*"}}}, {}};
  const acl::Authority authority(acl::Catalogue{}, std::move(table));
  auto launcher = std::make_shared<FakeLauncher>();
  // Opened with `false`, so link_click_script is checked to be empty at the end.
  auto opener = make_opener_plugin(launcher, false);
  const auto call = testing::grant(authority, "plugin:opener|open_url");
  // Exactly one entry must be granted, so the context carries command scope 1.
  ASSERT_EQ(call.granted.entries.size(), 1u);
  const auto open = [&](Json args) { return *opener->handle("open_url", args, call.context()); };

  EXPECT_TRUE(open({{"url", "https://good.pl"}, {"with", "firefox"}}).ok());
  EXPECT_TRUE(open({{"url", "https://good.pl"}}).ok());
  EXPECT_EQ(open({{"url", "https://good.pl"}, {"with", "chromium"}}).error(),
            "Not allowed to open url https://good.pl with chromium");
  EXPECT_EQ(open({{"url", "https://evil.pl"}}).error(), "Not allowed to open url https://evil.pl");
  // A "with" launch passes the program first and the URL second; the no-program call goes to
  // "default".
  EXPECT_EQ(launcher->calls, (std::vector<LaunchCall>{{"with", {"firefox", "https://good.pl"}},
                                                      {"default", {"https://good.pl"}}}));
  EXPECT_TRUE(opener->link_click_script().empty());
}

// `app: true` admits any program, but "inAppBrowser" is not launched by name: it goes to the
// default handler with only the URL.
TEST(OpenerScopes, InAppBrowserGoesToTheDefaultHandler) {
  acl::GrantTable table;
  acl::GrantEntry entry;
  entry.windows.push_back(*acl::GlobPattern::compile("main"));
  table.allowed["plugin:opener|open_url"] = {entry};
  table.global_scopes["opener"] = acl::Scope{{{{"url", "https://*"}, {"app", true}}}, {}};
  const acl::Authority authority(acl::Catalogue{}, std::move(table));
  auto launcher = std::make_shared<FakeLauncher>();
  auto opener = make_opener_plugin(launcher, true);
  const auto call = testing::grant(authority, "plugin:opener|open_url");
  EXPECT_TRUE(
      opener
          ->handle("open_url", {{"url", "https://a.pl"}, {"with", "inAppBrowser"}}, call.context())
          ->ok());
  EXPECT_EQ(launcher->calls, (std::vector<LaunchCall>{{"default", {"https://a.pl"}}}));
}

// The scope value's pattern "[broken" does not compile. The conversion error surfaces only when a
// call needs the scope, as that call's reply, and nothing launches.
TEST(OpenerScopes, UnusableScopeValueIsTheAnswer) {
  acl::GrantTable table;
  acl::GrantEntry entry;
  entry.windows.push_back(*acl::GlobPattern::compile("main"));
  table.allowed["plugin:opener|open_url"] = {entry};
  table.global_scopes["opener"] = acl::Scope{{Json{{"url", "[broken"}}}, {}};
  const acl::Authority authority(acl::Catalogue{}, std::move(table));
  auto launcher = std::make_shared<FakeLauncher>();
  auto opener = make_opener_plugin(launcher, true);
  const auto call = testing::grant(authority, "plugin:opener|open_url");
  const Reply reply = *opener->handle("open_url", {{"url", "https://a.pl"}}, call.context());
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error().rfind("invalid opener scope value {\"url\":\"[broken\"}: ", 0), 0u)
      << reply.error();
  EXPECT_TRUE(launcher->calls.empty());
}

// Settings may be null or an object. `requireLiteralLeadingDot` must be a boolean when present,
// and a non-object such as 5 is rejected.
TEST(OpenerSettings, Initialize) {
  auto opener = make_opener_plugin(std::make_shared<FakeLauncher>(), true);
  EXPECT_TRUE(opener->initialize(nullptr).ok());
  EXPECT_TRUE(opener->initialize(Json::object()).ok());
  EXPECT_TRUE(opener->initialize({{"requireLiteralLeadingDot", true}}).ok());
  const auto wrong = opener->initialize({{"requireLiteralLeadingDot", "yes"}});
  ASSERT_FALSE(wrong.ok());
  EXPECT_NE(wrong.error().find("`requireLiteralLeadingDot` must be a boolean"), std::string::npos)
      << wrong.error();
  EXPECT_FALSE(opener->initialize(5).ok());
}

// The plugin made with `true` returns exactly scripts::opener_link_click(), which is not empty;
// with `false` it returns nothing.
TEST(OpenerSettings, LinkClickScriptOnlyWhenOpeningLinksOnClick) {
  auto with = make_opener_plugin(std::make_shared<FakeLauncher>(), true);
  EXPECT_EQ(with->link_click_script(), scripts::opener_link_click());
  EXPECT_FALSE(with->link_click_script().empty());
  EXPECT_TRUE(
      make_opener_plugin(std::make_shared<FakeLauncher>(), false)->link_click_script().empty());
}

}  // namespace
}  // namespace kv::plugins
