// Start-up without a display: the order of its steps, the plug-in list and settings, the
// context thread, and every fatal path with its message and exit code.
#include <gtest/gtest.h>
#include <pthread.h>

#include <sstream>
#include <stdexcept>

#include "app/context.hpp"
#include "app/startup.hpp"

namespace kv::app {
namespace {

using Steps = std::vector<std::string>;

// A plug-in that records its initialisation and can be told to fail it.
class RecordingPlugin : public Plugin {
 public:
  // The plug-in keeps a reference to the caller's step list, so that list must outlive it. An
  // empty failure text means initialisation succeeds.
  RecordingPlugin(std::string name, Steps& steps, std::string failure = {})
      : name_(std::move(name)), steps_(steps), failure_(std::move(failure)) {}
  std::string_view name() const override { return name_; }
  std::optional<Reply> handle(std::string_view, const Json&, const CommandContext&) override {
    return std::nullopt;
  }
  Result<void> initialize(const Json& settings) override {
    // settings.dump() records the exact settings start-up passes in, such as {"open":true} for
    // shell, {} for opener, or null for a plug-in with none.
    steps_.push_back("initialize " + name_ + " " + settings.dump());
    if (!failure_.empty()) return fail(failure_);
    return {};
  }

 private:
  std::string name_;
  Steps& steps_;
  std::string failure_;
};

class NoWindows : public WindowQueries {
 public:
  std::vector<std::string> labels() override { return {}; }
  std::optional<WindowState> state(std::string_view) override { return std::nullopt; }
};

// How many event loops exist at the moment.
int live_loops = 0;

// An event loop that records what start-up asks of it.
class RecordingLoop : public EventLoop {
 public:
  // Construction and destruction adjust live_loops, so tests can tell whether start-up has
  // destroyed the loop yet.
  RecordingLoop(Steps& steps, Application& app) : steps_(steps), app_(app) { ++live_loops; }
  ~RecordingLoop() override { --live_loops; }
  // The recorded groups are the registry's names at the moment the loop runs, joined with commas.
  // ready() is where start-up goes on to create its window, which is why "create window" follows
  // "run with groups".
  Result<void> run(std::function<void()> ready) override {
    std::string groups;
    for (const auto& name : app_.registry.names()) groups += (groups.empty() ? "" : ",") + name;
    steps_.push_back("run with groups " + groups);
    ready();
    // A quit asked for during ready() ends the loop at once with success, before any run failure
    // or the simulated closing of the last window is looked at.
    if (quit_) return {};
    if (!run_failure.empty()) return fail(run_failure);
    steps_.push_back("last window closed");
    return {};
  }
  void quit() override {
    steps_.push_back("quit");
    quit_ = true;
  }
  Result<void> create_window(const WindowConfig& config) override {
    steps_.push_back("create window " + config.label + " " + config.url);
    if (!window_failure.empty()) return fail(window_failure);
    return {};
  }
  // Each call hands out a new NoWindows, which reports no labels and no state for any label.
  std::shared_ptr<WindowQueries> window_queries() override { return std::make_shared<NoWindows>(); }
  std::string toolkit_version() const override { return "test toolkit"; }

  std::string window_failure;
  std::string run_failure;

 private:
  Steps& steps_;
  Application& app_;
  bool quit_ = false;
};

// Each non-empty text makes the matching hook fail with that text as its error.
struct Failures {
  std::string thread;
  std::string plugin;  // makes "shell" fail its initialisation
  std::string loop;
  std::string window;
  std::string run;
  bool bad_context = false;
  // Chooses between a normal return, throwing std::runtime_error, and throwing an int, which is
  // not a standard exception.
  enum class Throw { nothing, runtime_error, other } context_throws = Throw::nothing;
};

// Failures with only `field` set.
Failures failing(std::string Failures::*field, std::string text) {
  Failures failures;
  // Assigns through the member pointer, so failing(&Failures::loop, "x") sets only loop.
  failures.*field = std::move(text);
  return failures;
}

struct StartupRun {
  int exit_code;
  Steps steps;
  std::string errors;
};

std::string current_thread_name() {
  // Thread names hold at most 15 bytes plus the terminating zero, hence a 16-byte buffer.
  char name[16] = {};
  pthread_getname_np(pthread_self(), name, sizeof name);
  return name;
}

std::size_t current_stack_size() {
  pthread_attr_t attributes;
  // Reads the attributes of the running thread, so the size reported is the stack the thread
  // really got.
  pthread_getattr_np(pthread_self(), &attributes);
  std::size_t size = 0;
  pthread_attr_getstacksize(&attributes, &size);
  pthread_attr_destroy(&attributes);
  return size;
}

// Every hook captures run, errors and failures by reference. They are valid because run_host calls
// the hooks only before it returns.
StartupRun start(const Failures& failures = {}, const std::vector<std::string>& more_plugins = {},
                 bool watch_loop_end = false) {
  StartupRun run;
  std::ostringstream errors;
  StartupHooks hooks;
  hooks.errors = &errors;
  if (watch_loop_end) {
    // Records the exit code together with the number of loops alive at that moment, to show
    // whether the loop has been torn down yet.
    hooks.loop_ended = [&](int code) {
      run.steps.push_back("loop ended with " + std::to_string(code) + ", " +
                          std::to_string(live_loops) + " loop(s) still there");
    };
  }
  // The thread hook is replaced only when a thread failure is asked for; otherwise
  // hooks.run_on_thread is left as it is.
  if (!failures.thread.empty()) {
    hooks.run_on_thread = [&](const ThreadSettings&, const std::function<void()>&) -> Result<void> {
      return fail(failures.thread);
    };
  }
  hooks.register_plugins = [&](AppBuilder& builder) {
    run.steps.push_back("register plugins");
    builder.plugins.add(std::make_shared<RecordingPlugin>("shell", run.steps, failures.plugin));
    builder.plugins.add(std::make_shared<RecordingPlugin>("opener", run.steps));
    for (const auto& name : more_plugins)
      builder.plugins.add(std::make_shared<RecordingPlugin>(name, run.steps));
  };
  // Records the name and stack size of the thread it runs on. It can then throw, or pass
  // "zero.one" as the version so that build_app_context reports a failure.
  hooks.build_context = [&](pages::PageTableDescription table) {
    run.steps.push_back("build context on " + current_thread_name() + " with " +
                        std::to_string(current_stack_size()) + " bytes of stack");
    if (failures.context_throws == Failures::Throw::runtime_error)
      throw std::runtime_error("out of pages");
    if (failures.context_throws == Failures::Throw::other) throw 42;
    return build_app_context(table, failures.bad_context ? "zero.one" : kVersion);
  };
  hooks.create_event_loop = [&](Application& app) -> Result<std::unique_ptr<EventLoop>> {
    run.steps.push_back("create event loop");
    if (!failures.loop.empty()) return fail(failures.loop);
    auto loop = std::make_unique<RecordingLoop>(run.steps, app);
    loop->window_failure = failures.window;
    loop->run_failure = failures.run;
    return std::unique_ptr<EventLoop>(std::move(loop));
  };
  // An empty page table is enough here, because the context builder is the test's own hook.
  run.exit_code = run_host(pages::PageTableDescription{}, hooks);
  run.errors = errors.str();
  return run;
}

TEST(Startup, RunsItsStepsInOrderAndExitsWithZeroWhenTheLastWindowCloses) {
  StartupRun run = start();
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.errors, "");
  // Plug-ins are initialised after the event loop exists and before it runs. Their groups come
  // after the built-in ones, in registration order.
  EXPECT_EQ(run.steps, (Steps{
                           "register plugins",
                           "build context on create-app-ctx with 8388608 bytes of stack",
                           "create event loop",
                           R"(initialize shell {"open":true})",
                           "initialize opener {}",
                           "run with groups path,event,window,webview,app,resources,image,menu,"
                           "__CHANNEL__,shell,opener",
                           "create window main index.html",
                           "last window closed",
                       }));
}

TEST(Startup, APluginWithoutSettingsIsInitialisedWithNull) {
  // "extra" has no settings of its own, unlike shell and opener.
  StartupRun run = start({}, {"extra"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(std::find(run.steps.begin(), run.steps.end(), "initialize extra null"),
            run.steps.end());
}

struct FatalCase {
  std::string name;
  Failures failures;
  std::string errors;
  Steps last_steps;  // the end of the recorded steps: nothing after a fatal failure
};

void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.name; }

class StartupFailure : public ::testing::TestWithParam<FatalCase> {};

TEST_P(StartupFailure, WritesItsMessageAndExitsWith101) {
  const FatalCase& c = GetParam();
  StartupRun run = start(c.failures);
  EXPECT_EQ(run.exit_code, 101);
  EXPECT_EQ(run.errors, c.errors);
  // This guarantees the subtraction below stays inside the recorded steps.
  ASSERT_GE(run.steps.size(), c.last_steps.size());
  EXPECT_EQ(
      Steps(run.steps.end() - static_cast<std::ptrdiff_t>(c.last_steps.size()), run.steps.end()),
      c.last_steps);
}

// The last steps show where each failure stops start-up. A refused thread stops before the context
// is built. A window failure asks the loop to quit, and a run failure never reaches "last window
// closed". Each case passes under its own name in the test list.
INSTANTIATE_TEST_SUITE_P(
    EveryFatalPath, StartupFailure,
    ::testing::Values(
        FatalCase{"ThreadRefused",
                  failing(&Failures::thread, "Resource temporarily unavailable (os error 11)"),
                  "unable to create thread with 8MiB stack: Resource temporarily unavailable (os "
                  "error 11)\n",
                  {"register plugins"}},
        FatalCase{"LoopCannotStart",
                  failing(&Failures::loop, "cannot open display :9"),
                  "error while running the application: cannot open display :9\n",
                  {"create event loop"}},
        FatalCase{"PluginInitialisationFails",
                  failing(&Failures::plugin, "bad open expression"),
                  "error while running the application: bad open expression\n",
                  {"create event loop", R"(initialize shell {"open":true})"}},
        FatalCase{"WindowCannotBeCreated",
                  failing(&Failures::window, "the web content process ended"),
                  "Failed to setup app: the web content process ended\n",
                  {"create window main index.html", "quit"}},
        FatalCase{"RunFails",
                  failing(&Failures::run, "lost the display"),
                  "error while running the application: lost the display\n",
                  {"create window main index.html"}}),
    [](const auto& info) { return info.param.name; });

TEST(Startup, AContextFailureAddsOneLineAfterTheBuildersOwnReport) {
  Failures failures;
  failures.bad_context = true;
  StartupRun run = start(failures);
  EXPECT_EQ(run.exit_code, 101);
  const std::string last = "failed to create the generated application context\n";
  ASSERT_GT(run.errors.size(), last.size());
  EXPECT_TRUE(run.errors.ends_with(last)) << run.errors;
  // The builder's own report names the text that is not a version.
  EXPECT_NE(run.errors.find("zero.one"), std::string::npos) << run.errors;
  // There are exactly two lines: the builder's own report and the one line start-up adds.
  EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 2);
}

TEST(Startup, AContextBuilderThatThrowsFailsLikeOneThatReturnsItsFailure) {
  const std::string last = "failed to create the generated application context\n";
  for (auto thrown : {Failures::Throw::runtime_error, Failures::Throw::other}) {
    Failures failures;
    failures.context_throws = thrown;
    StartupRun run = start(failures);
    EXPECT_EQ(run.exit_code, 101);
    // A std::runtime_error contributes its what() text to the message; the int, which has no text,
    // yields the message alone.
    EXPECT_EQ(run.errors,
              thrown == Failures::Throw::runtime_error
                  ? "building the application context threw an exception: out of pages\n" + last
                  : "building the application context threw an exception\n" + last);
    // It was thrown on the context thread, and nothing after it ran.
    EXPECT_EQ(run.steps.back(), "build context on create-app-ctx with 8388608 bytes of stack");
  }
}

TEST(Startup, TheLoopsEndIsToldWithTheExitCodeBeforeAnythingIsTornDown) {
  StartupRun normal = start({}, {}, /*watch_loop_end=*/true);
  EXPECT_EQ(normal.exit_code, 0);
  ASSERT_GE(normal.steps.size(), 2u);
  // One loop is still alive when loop_ended runs, so the exit code is reported before the loop is
  // destroyed.
  EXPECT_EQ(Steps(normal.steps.end() - 2, normal.steps.end()),
            (Steps{"last window closed", "loop ended with 0, 1 loop(s) still there"}));

  StartupRun failed = start(failing(&Failures::window, "no web view"), {}, /*watch_loop_end=*/true);
  EXPECT_EQ(failed.exit_code, 101);
  EXPECT_EQ(failed.errors, "Failed to setup app: no web view\n");
  // The failure exit code 101 is reported through the same hook.
  EXPECT_EQ(failed.steps.back(), "loop ended with 101, 1 loop(s) still there");

  // Start-up that never reaches the loop does not call it.
  StartupRun early = start(failing(&Failures::loop, "no display"), {}, /*watch_loop_end=*/true);
  EXPECT_EQ(early.exit_code, 101);
  EXPECT_EQ(early.steps.back(), "create event loop");
  // This also shows that every loop created by the earlier runs has been destroyed.
  EXPECT_EQ(live_loops, 0);
}

// The body's exception travels back to run_on_new_thread's caller, while the thread name seen by
// the caller stays its own.
TEST(ContextThread, AnExceptionOfTheBodyIsThrownAgainOnTheCallersThread) {
  const std::string caller = current_thread_name();
  std::string thrower;
  try {
    (void)run_on_new_thread({kContextStackSize, "thrower"}, [&] {
      thrower = current_thread_name();
      throw std::runtime_error("from the thread");
    });
    ADD_FAILURE() << "nothing was thrown";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "from the thread");
  }
  EXPECT_EQ(thrower, "thrower");
  EXPECT_EQ(current_thread_name(), caller);
}

TEST(ContextThread, RefusedBySystemGivesItsErrorAndNeverRunsTheBody) {
  bool ran = false;
  // No system grants a stack as large as the address space.
  auto started =
      run_on_new_thread({static_cast<std::size_t>(-1) / 2, "too-big"}, [&] { ran = true; });
  ASSERT_FALSE(started.ok());
  EXPECT_FALSE(ran);
  // The refusal message carries the system error in "(os error N)" form.
  EXPECT_NE(started.error().find("(os error "), std::string::npos) << started.error();
}

TEST(ContextThread, RunsTheBodyOnANamedThreadAndWaitsForIt) {
  std::string name;
  std::size_t stack = 0;
  auto started = run_on_new_thread({kContextStackSize, "a-long-thread-name-cut"}, [&] {
    name = current_thread_name();
    stack = current_stack_size();
  });
  ASSERT_TRUE(started.ok()) << started.error();
  EXPECT_EQ(name, "a-long-thread-n");  // the system keeps 15 bytes
  // The thread's stack is exactly the size that was asked for.
  EXPECT_EQ(stack, kContextStackSize);
}

TEST(PluginRegistration, ShellThenOpenerBothCarryingLinkClickScripts) {
  AppBuilder builder;
  // The second argument is given as nullptr.
  register_link_plugins(builder, nullptr);
  EXPECT_EQ(builder.plugins.names(), (std::vector<std::string>{"shell", "opener"}));
  for (const auto& plugin : builder.plugins.entries()) {
    EXPECT_FALSE(plugin->link_click_script().empty()) << plugin->name();
  }
}

TEST(PluginList, ASecondRegistrationUnderANameLeavesOneEntryAtTheEnd) {
  Steps steps;
  PluginList list;
  auto first_shell = std::make_shared<RecordingPlugin>("shell", steps);
  auto second_shell = std::make_shared<RecordingPlugin>("shell", steps);
  list.add(first_shell);
  list.add(std::make_shared<RecordingPlugin>("opener", steps));
  list.add(second_shell);
  // Adding a plug-in under a name already in the list removes the earlier entry and appends the
  // new one, so shell moves behind opener.
  EXPECT_EQ(list.names(), (std::vector<std::string>{"opener", "shell"}));
  EXPECT_EQ(list.entries().back(), second_shell);
}

}  // namespace
}  // namespace kv::app
