#include <gtest/gtest.h>

#include "fake_launcher.hpp"
#include "plugins/plugins.hpp"
#include "plugins/regex.hpp"
#include "printable.hpp"
#include "scripts/scripts.hpp"

namespace kv::plugins {
namespace {

using testing::FakeLauncher;
using testing::LaunchCall;

constexpr const char* kDefaultExpression = R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)";
// Ends with a space, so the expression text follows it directly in each refusal.
const std::string kRefusal =
    "Scoped command argument at position 0 was found, but failed regex validation ";

struct Shell {
  // Initialization is checked here so that every test starts from a plugin whose settings were
  // accepted.
  explicit Shell(const Json& settings = Json::object()) {
    const auto ready = plugin->initialize(settings);
    EXPECT_TRUE(ready.ok()) << ready.error();
  }
  Reply call(std::string_view command, const Json& args) {
    auto reply = plugin->handle(command, args, CommandContext{});
    EXPECT_TRUE(reply.has_value()) << command;
    return reply ? std::move(*reply) : Reply(fail("not handled"));
  }
  std::shared_ptr<FakeLauncher> launcher = std::make_shared<FakeLauncher>();
  std::unique_ptr<Plugin> plugin = make_shell_plugin(launcher);
};

struct PathCase {
  const char* path;
  bool allowed;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << testing::printable(c.path); }

class ShellOpen : public ::testing::TestWithParam<PathCase> {};

// An admitted path is launched once through the "default" handler and the reply is null. A refused
// one names the default expression and launches nothing.
TEST_P(ShellOpen, DefaultCheckDecides) {
  const PathCase& c = GetParam();
  Shell shell;
  const Reply reply = shell.call("open", {{"path", c.path}});
  if (c.allowed) {
    ASSERT_TRUE(reply.ok()) << reply.error();
    EXPECT_TRUE(reply->is_null());
    EXPECT_EQ(shell.launcher->calls, (std::vector<LaunchCall>{{"default", {c.path}}}));
  } else {
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error(), kRefusal + kDefaultExpression);
    EXPECT_TRUE(shell.launcher->calls.empty());
  }
}

// The last two cases show that text which is not valid UTF-8 is refused with the ordinary refusal,
// not an error of another kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShellOpen,
    ::testing::Values(
        PathCase{"https://example.com/", true}, PathCase{"http://x.y", true},
        PathCase{"https://ab", true}, PathCase{"mailto:ab", true}, PathCase{"mailto:a@b.pl", true},
        PathCase{"tel:12", true}, PathCase{"https://_x", true},
        // Unicode letters and digits are word characters
        PathCase{"https://\xc5\xbc\xc3\xb3\xc5\x82w.pl", true}, PathCase{"https://\xd9\xa3x", true},
        // so are combining marks (U+0301), connector punctuation (U+203F) and
        // the join controls (U+200D); a superscript digit (U+00B2) is not
        PathCase{"https://\xcc\x81x", true}, PathCase{"https://\xe2\x80\xbfx", true},
        PathCase{"https://\xe2\x80\x8dx", true}, PathCase{"https://\xc2\xb2x", false},
        // one character after the prefix is not enough
        PathCase{"https://a", false}, PathCase{"https://x", false}, PathCase{"mailto:a", false},
        PathCase{"tel:1", false}, PathCase{"http://", false}, PathCase{"https://-x", false},
        PathCase{"https://a\n", false}, PathCase{"https://ab\nc", true},
        PathCase{"HTTPS://example.com/", false}, PathCase{"ftp://example.com/", false},
        PathCase{"file:///etc/passwd", false}, PathCase{"javascript:alert(1)", false},
        PathCase{" https://example.com", false}, PathCase{"", false},
        PathCase{"https://example.com\xff", false}, PathCase{"https://\xff\xfe", false}));

TEST(ShellSettings, DefaultExpressionIsFortyTwoCharacters) {
  EXPECT_EQ(std::string(kDefaultExpression).size(), 42u);
}

TEST(ShellSettings, OpenTrueOrAbsentOrNullGiveTheDefaultCheck) {
  for (const Json& settings :
       {Json(nullptr), Json::object(), Json{{"open", true}}, Json{{"open", nullptr}}}) {
    Shell shell(settings);
    EXPECT_TRUE(shell.call("open", {{"path", "https://example.com"}}).ok()) << settings.dump();
    EXPECT_EQ(shell.call("open", {{"path", "https://a"}}).error(), kRefusal + kDefaultExpression);
  }
}

// `false` becomes the expression "(?!)", which no text matches. The second loop compiles it
// directly to show that it matches nothing, even the empty string or its own text.
TEST(ShellSettings, OpenFalseRefusesEverythingNamingAPatternThatMatchesNothing) {
  Shell shell(Json{{"open", false}});
  for (const char* path : {"https://example.com", "", "mailto:ab"}) {
    EXPECT_EQ(shell.call("open", {{"path", path}}).error(), kRefusal + "(?!)");
  }
  EXPECT_TRUE(shell.launcher->calls.empty());
  const auto nothing = plugins::Regex::compile("(?!)");
  ASSERT_TRUE(nothing.ok());
  for (const char* text : {"", "a", "\n", "https://example.com", "(?!)"})
    EXPECT_FALSE(nothing->search(text)) << text;
}

TEST(ShellSettings, OpenTextIsAnchoredAtBothEnds) {
  // A custom expression is wrapped as ^...$. That refuses matches with extra text at either end,
  // and the refusal shows the wrapped text.
  Shell shell(Json{{"open", R"(https://example\.com/.*)"}});
  EXPECT_TRUE(shell.call("open", {{"path", "https://example.com/a"}}).ok());
  EXPECT_EQ(shell.call("open", {{"path", "https://example.com.evil/"}}).error(),
            kRefusal + R"(^https://example\.com/.*$)");
  EXPECT_EQ(shell.call("open", {{"path", "see https://example.com/"}}).error(),
            kRefusal + R"(^https://example\.com/.*$)");
  EXPECT_EQ(shell.launcher->calls,
            (std::vector<LaunchCall>{{"default", {"https://example.com/a"}}}));
}

TEST(ShellSettings, BadSettingsStopInitialize) {
  // The settings fail for three reasons: "(" does not compile, 5 is neither a boolean nor a
  // string, and a bare string is not an object. Each error starts with the plug-in prefix.
  for (const Json& settings : {Json{{"open", "("}}, Json{{"open", 5}}, Json("open")}) {
    auto shell = make_shell_plugin(std::make_shared<FakeLauncher>());
    const auto ready = shell->initialize(settings);
    ASSERT_FALSE(ready.ok()) << settings.dump();
    EXPECT_EQ(ready.error().rfind("invalid settings of plug-in shell: ", 0), 0u) << ready.error();
  }
}

TEST(ShellOpenWith, KnownProgramsLaunchByTheirLaunchName) {
  Shell shell;
  EXPECT_TRUE(shell.call("open", {{"path", "https://example.com"}, {"with", "firefox"}}).ok());
  EXPECT_TRUE(shell.call("open", {{"path", "https://example.com"}, {"with", "chrome"}}).ok());
  EXPECT_TRUE(shell.call("open", {{"path", "https://example.com"}, {"with", nullptr}}).ok());
  EXPECT_EQ(shell.call("open", {{"path", "https://example.com"}, {"with", "safari"}}).error(),
            "invalid args `with` for command `open`: unknown program safari");
  EXPECT_EQ(shell.call("open", {{"path", "https://a"}, {"with", "firefox"}}).error(),
            kRefusal + kDefaultExpression);
  EXPECT_EQ(shell.launcher->calls,
            (std::vector<LaunchCall>{{"with", {"firefox", "https://example.com"}},
                                     {"with", {"google-chrome", "https://example.com"}},
                                     {"default", {"https://example.com"}}}));
}

// A path given as an array and a numeric `with` fail on type, using the same message form as the
// opener, and nothing launches.
TEST(ShellOpenArguments, Errors) {
  Shell shell;
  EXPECT_EQ(shell.call("open", Json::object()).error(),
            "invalid args `path` for command `open`: command open missing required key path");
  EXPECT_EQ(shell.call("open", {{"path", Json::array({"https://example.com"})}}).error(),
            "invalid args `path` for command `open`: invalid type: sequence, expected a string");
  EXPECT_EQ(shell.call("open", {{"path", "https://example.com"}, {"with", 1}}).error(),
            "invalid args `with` for command `open`: invalid type: integer `1`, expected a string");
  EXPECT_TRUE(shell.launcher->calls.empty());
}

TEST(ShellOpen, LaunchFailureTextIsTheAnswer) {
  Shell shell;
  shell.launcher->failure = "Operation not permitted (os error 1)";
  EXPECT_EQ(shell.call("open", {{"path", "https://example.com"}}).error(),
            "Operation not permitted (os error 1)");
}

// All four process commands give the same refusal and launch nothing. "open_url" belongs to the
// opener, so the shell plugin returns nullopt for it.
TEST(ShellCommands, RunningProgramsIsNotOffered) {
  Shell shell;
  for (const char* command : {"execute", "spawn", "stdin_write", "kill"}) {
    EXPECT_EQ(shell.call(command, {{"program", "sh"}}).error(),
              "running programs is not available in this build");
  }
  EXPECT_TRUE(shell.launcher->calls.empty());
  EXPECT_FALSE(shell.plugin->handle("open_url", Json::object(), CommandContext{}).has_value());
  EXPECT_EQ(shell.plugin->name(), "shell");
  EXPECT_EQ(shell.plugin->link_click_script(), scripts::shell_link_click());
  EXPECT_FALSE(shell.plugin->link_click_script().empty());
}

}  // namespace
}  // namespace kv::plugins
