// The built-in command groups and the page scripts, without a display.
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/groups/app_group.hpp"
#include "app/groups/builtin_groups.hpp"
#include "app/groups/path_group.hpp"
#include "app/groups/window_groups.hpp"
#include "app/page_scripts.hpp"

namespace kv::app {
namespace {

// Default context for ask: a null first member, no grant entries, and window label "main", so
// window commands without a label answer for "main".
const CommandContext kMain{nullptr, {}, "main"};

// Asks a group one command; "<not handled>" when the group has no such command.
Json ask(CommandGroup& group, std::string_view command, const Json& args = Json::object(),
         const CommandContext& context = kMain) {
  // An empty optional means the group has no such command. An error reply becomes an object
  // holding its text, so values and errors compare as one Json.
  auto reply = group.handle(command, args, context);
  if (!reply) return "<not handled>";
  if (!reply->ok()) return Json{{"error", reply->error()}};
  return reply->value();
}

// One command of a group with its arguments, and the answer expected.
struct CommandCase {
  // The command name sent to the group.
  std::string command;
  Json args;
  // The value ask should return, including the "<not handled>" text or an error object.
  Json answer;
};

// Names a case by its command and its arguments as JSON text.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.command << " " << c.args.dump(); }

class PathGroup : public ::testing::TestWithParam<CommandCase> {};

TEST_P(PathGroup, Answers) {
  auto group = make_path_group();
  EXPECT_EQ(ask(*group, GetParam().command, GetParam().args), GetParam().answer);
}

// Builds an expected error in the same shape that ask produces.
Json error(std::string text) { return Json{{"error", std::move(text)}}; }

// basename drops a trailing slash, and drops ext only when something is left, so ".txt" stays. "/"
// has neither a base nor a directory name, and a bare name has an empty directory. extname gives
// the last suffix without its dot and refuses names with none or only a leading dot. join restarts
// at an absolute part and folds "..". An empty normalized result becomes ".". Repeated slashes
// collapse, and NUL bytes pass through. resolve with no parts fails, and resolve_directory is not
// in the group.
INSTANTIATE_TEST_SUITE_P(
    Table, PathGroup,
    ::testing::Values(
        CommandCase{"basename", {{"path", "/home/user/report.txt"}}, "report.txt"},
        CommandCase{"basename", {{"path", "/home/user/"}}, "user"},
        CommandCase{"basename", {{"path", "/a/report.txt"}, {"ext", ".txt"}}, "report"},
        CommandCase{"basename", {{"path", "/a/.txt"}, {"ext", ".txt"}}, ".txt"},
        CommandCase{"basename", {{"path", "/"}}, error("could not get the base name of `/`")},
        CommandCase{"basename", Json::object(),
                    error("invalid args `path` for command `basename`: command basename missing "
                          "required key path")},
        CommandCase{"dirname", {{"path", "/home/user/report.txt"}}, "/home/user"},
        CommandCase{"dirname", {{"path", "/home/user/"}}, "/home"},
        CommandCase{"dirname", {{"path", "report.txt"}}, ""},
        CommandCase{"dirname", {{"path", "/"}}, error("could not get the directory name of `/`")},
        CommandCase{"extname", {{"path", "/a/archive.tar.gz"}}, "gz"},
        CommandCase{"extname",
                    {{"path", "/a/README"}},
                    error("could not get the extension of `/a/README`")},
        CommandCase{"extname",
                    {{"path", "/a/.bashrc"}},
                    error("could not get the extension of `/a/.bashrc`")},
        CommandCase{"is_absolute", {{"path", "/a"}}, true},
        CommandCase{"is_absolute", {{"path", "a/b"}}, false},
        CommandCase{"join", {{"paths", {"a", "b/", "c.txt"}}}, "a/b/c.txt"},
        CommandCase{"join", {{"paths", {"a", "/b", "c"}}}, "/b/c"},
        CommandCase{"join", {{"paths", {"a", "..", "b"}}}, "b"},
        CommandCase{"join",
                    {{"paths", "a"}},
                    error("invalid args `paths` for command `join`: invalid type: string \"a\", "
                          "expected a sequence of strings")},
        CommandCase{"normalize", {{"path", "/a/./b/../c/"}}, "/a/c"},
        CommandCase{"normalize", {{"path", "a/.."}}, "."},
        CommandCase{"normalize", {{"path", ""}}, "."},
        CommandCase{"dirname", {{"path", "a//b//"}}, "a"},
        CommandCase{"basename", {{"path", std::string("a\0b/c\0d", 7)}}, std::string("c\0d", 3)},
        CommandCase{"resolve",
                    {{"paths", Json::array()}},
                    error("could not resolve the path: Invalid argument")},
        CommandCase{"resolve_directory", {{"directory", 1}}, "<not handled>"}));

// resolve works against the current working folder: "x", "..", "y" yields that folder plus "/y".
// An absolute first part replaces the folder. The assertion stops the test if getcwd fails, for
// instance on a path longer than the buffer.
TEST(PathGroupResolve, MakesRelativePathsAbsoluteAgainstTheWorkingFolder) {
  auto group = make_path_group();
  char folder[4096];
  // getcwd returns null on failure, and then folder holds no usable path.
  ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
  EXPECT_EQ(ask(*group, "resolve", {{"paths", {"x", "..", "y"}}}), std::string(folder) + "/y");
  EXPECT_EQ(ask(*group, "resolve", {{"paths", {"/tmp", "z"}}}), "/tmp/z");
}

// Window queries with a single window, "main". Any other label gets no state, which the groups
// answer with "window not found".
class FakeWindows : public WindowQueries {
 public:
  std::vector<std::string> labels() override { return {"main"}; }
  std::optional<WindowState> state(std::string_view label) override {
    if (label != "main") return std::nullopt;
    WindowState state;
    state.title = "KV ANALYSER";
    // The inner size is what inner_size reports and differs from the outer size, so each command
    // is seen to read its own field.
    state.inner_size = {1200, 800};
    state.outer_size = {1210, 830};
    state.inner_position = {360, 140};
    state.webview_size = {1200, 800};
    state.scale_factor = 2.0;
    state.maximized = true;
    state.resizable = true;
    return state;
  }
};

// Runs each table case against a window group built on the stub windows.
class WindowGroup : public ::testing::TestWithParam<CommandCase> {};

TEST_P(WindowGroup, Answers) {
  auto group = make_window_group(std::make_shared<FakeWindows>());
  EXPECT_EQ(ask(*group, GetParam().command, GetParam().args), GetParam().answer);
}

// Without a label the context's window is used. Fields the stub leaves unset answer with
// WindowState's defaults, as is_minimized shows. get_all_windows returns every label from
// labels().
INSTANTIATE_TEST_SUITE_P(
    Table, WindowGroup,
    ::testing::Values(CommandCase{"title", Json::object(), "KV ANALYSER"},
                      CommandCase{"title", {{"label", "main"}}, "KV ANALYSER"},
                      CommandCase{"title", {{"label", "other"}}, error("window not found: other")},
                      CommandCase{"inner_size", Json::object(), {{"width", 1200}, {"height", 800}}},
                      CommandCase{"outer_size", Json::object(), {{"width", 1210}, {"height", 830}}},
                      CommandCase{"inner_position", Json::object(), {{"x", 360}, {"y", 140}}},
                      CommandCase{"scale_factor", Json::object(), 2.0},
                      CommandCase{"is_maximized", Json::object(), true},
                      CommandCase{"is_minimized", Json::object(), false},
                      CommandCase{"is_resizable", Json::object(), true},
                      CommandCase{"get_all_windows", Json::object(), {"main"}},
                      // Setters have no grant and are not offered.
                      CommandCase{"set_title", {{"value", "x"}}, "<not handled>"},
                      CommandCase{"maximize", Json::object(), "<not handled>"}));

// Each window has one webview under the same label. webview_size reads the webview size of the
// context's window, so the unknown label "gone" is an error. Zoom is not offered.
TEST(WebviewGroup, AnswersForTheWebviewOfEachWindow) {
  auto group = make_webview_group(std::make_shared<FakeWindows>());
  EXPECT_EQ(ask(*group, "get_all_webviews"),
            Json::parse(R"([{"label":"main","windowLabel":"main"}])"));
  EXPECT_EQ(ask(*group, "webview_size"), Json::parse(R"({"width":1200,"height":800})"));
  EXPECT_EQ(ask(*group, "webview_size", Json::object(), CommandContext{nullptr, {}, "gone"}),
            error("window not found: gone"));
  EXPECT_EQ(ask(*group, "set_webview_zoom"), "<not handled>");
}

// make_app_group takes name, version, identifier and toolkit text in that order. bundle_type
// answers null, multiple windows are reported as supported, and app_hide is not offered.
TEST(AppGroup, AnswersWhatTheApplicationIs) {
  auto group = make_app_group({"kv-analyser", "0.1.0", "com.korvatek.license", "WebKitGTK 2.50.6"});
  EXPECT_EQ(ask(*group, "name"), "kv-analyser");
  EXPECT_EQ(ask(*group, "version"), "0.1.0");
  EXPECT_EQ(ask(*group, "identifier"), "com.korvatek.license");
  EXPECT_EQ(ask(*group, "toolkit_version"), "WebKitGTK 2.50.6");
  EXPECT_EQ(ask(*group, "bundle_type"), nullptr);
  EXPECT_EQ(ask(*group, "supports_multiple_windows"), true);
  EXPECT_EQ(ask(*group, "app_hide"), "<not handled>");
}

// names() follows registration order, and the channel group, registered separately afterwards,
// comes last. tray is never registered, so find gives null. event is registered but offers no
// listen command.
TEST(BuiltinGroups, AreRegisteredInTheirOrderThenTheChannelGroup) {
  CommandRegistry registry;
  register_builtin_groups(registry, {}, std::make_shared<FakeWindows>());
  register_channel_group(registry);
  EXPECT_EQ(registry.names(),
            (std::vector<std::string>{"path", "event", "window", "webview", "app", "resources",
                                      "image", "menu", "__CHANNEL__"}));
  EXPECT_EQ(registry.find("tray"), nullptr);
  EXPECT_EQ(ask(*registry.find("event"), "listen"), "<not handled>");
}

// Plugin stub whose only behaviour is its name and its link-click script. It claims no command,
// and initialization always succeeds.
class ScriptedPlugin : public Plugin {
 public:
  ScriptedPlugin(std::string name, std::string script)
      : name_(std::move(name)), script_(std::move(script)) {}
  std::string_view name() const override { return name_; }
  std::optional<Reply> handle(std::string_view, const Json&, const CommandContext&) override {
    return std::nullopt;
  }
  Result<void> initialize(const Json&) override { return {}; }
  std::string link_click_script() const override { return script_; }

 private:
  std::string name_, script_;
};

// The transport script comes first, then the bridge scripts. Then each plugin's link-click script,
// wrapped in an immediately invoked function, in the order the plugins were added. The empty
// script of "silent" is left out.
TEST(PageScripts, TransportThenBridgeScriptsThenWrappedLinkClickScriptsInPluginOrder) {
  PluginList plugins;
  plugins.add(std::make_shared<ScriptedPlugin>("shell", "shellClicks();"));
  plugins.add(std::make_shared<ScriptedPlugin>("silent", ""));
  plugins.add(std::make_shared<ScriptedPlugin>("opener", "openerClicks();"));
  const std::vector<std::string> bridge{"core();", "openerMembers();", "shellMembers();"};

  // The arguments are the transport text, the bridge scripts, the global-bridge flag and the
  // plugins; the flag decides only whether the bridge scripts are included.
  EXPECT_EQ(page_scripts({"transport();", &bridge, true, &plugins}),
            (std::vector<std::string>{"transport();", "core();", "openerMembers();",
                                      "shellMembers();", "(function () { shellClicks(); })();",
                                      "(function () { openerClicks(); })();"}));
  // Without the global bridge the link-click scripts still come.
  EXPECT_EQ(page_scripts({"transport();", &bridge, false, &plugins}),
            (std::vector<std::string>{"transport();", "(function () { shellClicks(); })();",
                                      "(function () { openerClicks(); })();"}));
}

}  // namespace
}  // namespace kv::app
