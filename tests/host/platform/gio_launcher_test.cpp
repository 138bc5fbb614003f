// The GIO launcher against a private desktop: the default handler, a named program, and
// the file manager (a fake one on the private session bus) or its folder fallback.
#include "platform/gio_launcher.hpp"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "desktop_sandbox.hpp"

namespace kv::platform {
namespace {

using kv::testing::desktop_sandbox;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// Each test starts from an empty record file, so wait_for_records counts only what that test
// launched; launcher_ is a default GioLauncher made anew for every test.
class GioLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override { desktop_sandbox().clear_records(); }
  GioLauncher launcher_;
};

TEST_F(GioLauncherTest, OpenDefaultHandsTheAddressToTheSchemesDefaultHandler) {
  // The query string must reach the handler unchanged, since the recorder writes its first
  // argument as one line.
  auto opened = launcher_.open_default("https://korvatek.com/a?b=c");
  ASSERT_TRUE(opened.ok()) << opened.error();
  EXPECT_EQ(desktop_sandbox().wait_for_records(1), Lines{"https://korvatek.com/a?b=c"});
}

TEST_F(GioLauncherTest, OpenDefaultWithoutAHandlerFailsWithTheSystemsText) {
  auto opened = launcher_.open_default("kvtest-unknown-scheme:thing");
  ASSERT_FALSE(opened.ok());
  // The scheme has no handler in the sandbox, so the launch fails; only the errno suffix is
  // checked, as the text before it is GLib's own.
  EXPECT_TRUE(opened.error().ends_with(" (os error 95)")) << opened.error();  // EOPNOTSUPP
  // records() is read without waiting, so this only shows that nothing had been written by now.
  EXPECT_EQ(desktop_sandbox().records(), Lines{});
}

TEST_F(GioLauncherTest, OpenWithRunsTheNamedProgramWithTheAddress) {
  // The recorder itself is the named program, so the address arrives as its first argument.
  auto opened = launcher_.open_with(desktop_sandbox().recorder, "https://example.org/x");
  ASSERT_TRUE(opened.ok()) << opened.error();
  EXPECT_EQ(desktop_sandbox().wait_for_records(1), Lines{"https://example.org/x"});
}

TEST_F(GioLauncherTest, OpenWithAProgramThatDoesNotExistFailsWithENOENT) {
  auto opened = launcher_.open_with("/nonexistent/kv-program", "https://example.org/x");
  ASSERT_FALSE(opened.ok());
  // The whole message is compared here: the standard text for ENOENT followed by its number.
  EXPECT_EQ(opened.error(), "No such file or directory (os error 2)");
  EXPECT_EQ(desktop_sandbox().records(), Lines{});
}

// org.freedesktop.FileManager1 on the private bus, recording ShowItems calls; one that does
// not answer keeps every call waiting until it ends.
class FakeFileManager {
 public:
  // thread_ is the last member, so every other member is built before serve starts on it; the
  // constructor then blocks until serve has either got the bus name or failed, so owned() is
  // settled before any reveal.
  explicit FakeFileManager(bool answers = true) : answers_(answers), thread_([this] { serve(); }) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return owned_ || failed_; });
  }
  // Quitting the loop ends serve, which closes the connection on its own thread; only after the
  // join are the held invocations released, none of them answered.
  ~FakeFileManager() {
    g_main_loop_quit(loop_);
    thread_.join();
    for (GDBusMethodInvocation* call : unanswered_) g_object_unref(call);
  }
  // Read without the lock: it is only set before the constructor's wait returns.
  bool owned() const { return owned_; }
  Lines shown() {
    std::lock_guard lock(mutex_);
    return shown_;
  }
  // The items of the first `calls` calls, once that many have arrived.
  Lines wait_for_calls(std::size_t calls) {
    std::unique_lock lock(mutex_);
    // calls_ counts calls, not items; with one item per request, five calls give five items.
    changed_.wait(lock, [&] { return calls_ >= calls; });
    return shown_;
  }

 private:
  // Introspection for one method, ShowItems, taking a list of item addresses and a startup string;
  // the first interface of the parsed node is the one registered.
  static constexpr const char* kInterface =
      "<node><interface name='org.freedesktop.FileManager1'><method name='ShowItems'>"
      "<arg type='as' direction='in'/><arg type='s' direction='in'/></method></interface></node>";

  // Runs on thread_ with a main context of its own pushed as the thread default, so the
  // connection's method calls and the name-ownership callbacks are dispatched here by
  // g_main_loop_run, not on the test's thread.
  void serve() {
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    loop_ = g_main_loop_new(context, FALSE);
    // Connects to the sandbox bus by its address; on failure bus stays null and serve reports it
    // through settle(false).
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        desktop_sandbox().bus_address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
    static const GDBusInterfaceVTable kVtable{
        [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
           GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
          // The FakeFileManager arrives as the user data given at registration.
          auto* manager = static_cast<FakeFileManager*>(self);
          GVariantIter* items;
          const gchar* startup;
          // "&s" borrows the startup string from parameters; "as" yields an iterator the handler
          // owns and frees below.
          g_variant_get(parameters, "(as&s)", &items, &startup);
          {
            std::lock_guard lock(manager->mutex_);
            // Each item is borrowed from parameters and copied into shown_.
            for (const gchar* item; g_variant_iter_next(items, "&s", &item);)
              manager->shown_.push_back(item);
            ++manager->calls_;
            // A silent manager keeps a reference to the invocation, so the call stays pending
            // until the destructor drops it.
            if (!manager->answers_) manager->unanswered_.push_back(g_object_ref(invocation));
            manager->changed_.notify_all();
          }
          g_variant_iter_free(items);
          // The reply is sent outside the lock; a null value is the reply of a method without out
          // arguments.
          if (manager->answers_) g_dbus_method_invocation_return_value(invocation, nullptr);
        },
        nullptr,
        nullptr,
        {}};
    if (bus) {
      g_dbus_connection_register_object(bus, "/org/freedesktop/FileManager1", node->interfaces[0],
                                        &kVtable, this, nullptr, nullptr);
      // Either ownership callback ends the constructor's wait; both run on this thread once the
      // loop runs.
      g_bus_own_name_on_connection(
          bus, "org.freedesktop.FileManager1", G_BUS_NAME_OWNER_FLAGS_NONE,
          [](GDBusConnection*, const gchar*, gpointer self) {
            static_cast<FakeFileManager*>(self)->settle(true);
          },
          [](GDBusConnection*, const gchar*, gpointer self) {
            static_cast<FakeFileManager*>(self)->settle(false);
          },
          this, nullptr);
    } else {
      settle(false);
    }
    // Runs until the destructor quits the loop; the connection and node are released afterwards,
    // on this thread.
    g_main_loop_run(loop_);
    if (bus) {
      g_dbus_connection_close_sync(bus, nullptr, nullptr);
      g_object_unref(bus);
    }
    g_dbus_node_info_unref(node);
    g_main_loop_unref(loop_);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
  }

  // Sets one of the two flags and wakes every waiter, the constructor's and those in
  // wait_for_calls alike.
  void settle(bool owned) {
    std::lock_guard lock(mutex_);
    (owned ? owned_ : failed_) = true;
    changed_.notify_all();
  }

  const bool answers_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool owned_ = false, failed_ = false;
  Lines shown_;
  std::size_t calls_ = 0;
  // Invocations held by a silent manager, each with a reference released in the destructor.
  std::vector<GDBusMethodInvocation*> unanswered_;
  GMainLoop* loop_ = nullptr;
  std::thread thread_;
};

TEST_F(GioLauncherTest, RevealAsksTheFileManagerToShowEveryItem) {
  FakeFileManager manager;
  ASSERT_TRUE(manager.owned());
  // The space in the first path shows up percent-encoded in the file address expected below;
  // wait_for_reveals lets the calls finish before shown() is read.
  auto revealed = launcher_.reveal({{"/tmp/a b.txt", "/tmp"}, {"/var/log/b.log", "/var/log"}});
  ASSERT_TRUE(revealed.ok()) << revealed.error();
  launcher_.wait_for_reveals();
  EXPECT_EQ(manager.shown(), (Lines{"file:///tmp/a%20b.txt", "file:///var/log/b.log"}));
  // The file manager answered, so no folder was handed to the default handler.
  EXPECT_EQ(desktop_sandbox().records(), Lines{});
}

// Each request is answered while the file manager still holds it (its timeout is longer
// than any test); five wait, and the sixth is refused. Once the launcher ends, the requests
// are dropped, and no folder opens in their place.
TEST_F(GioLauncherTest, AFileManagerThatNeverAnswersHoldsNoCallerAndAtMostFiveRequests) {
  FakeFileManager manager(/*answers=*/false);
  ASSERT_TRUE(manager.owned());
  {
    // The hour-long timeout keeps each accepted request waiting on the silent manager, so the
    // sixth, seventh and eighth reveals meet the limit of five and fail with both counts.
    GioLauncher launcher(std::chrono::hours(1));
    for (int i = 0; i < 8; ++i) {
      const std::string item = "/tmp/" + std::to_string(i);
      auto revealed = launcher.reveal({{item, "/tmp"}});
      if (i < 5) {
        ASSERT_TRUE(revealed.ok()) << revealed.error();
      } else {
        ASSERT_FALSE(revealed.ok()) << item;
        EXPECT_EQ(revealed.error(), "cannot show \"" + item +
                                        "\" in its folder: the limit of 5 for this run is reached "
                                        "(requests waiting for the file manager: 5, folders "
                                        "opened without one: 0)");
      }
    }
    // Waits until the fake holds the five accepted requests, so this launcher ends with all of
    // them pending.
    EXPECT_EQ(manager.wait_for_calls(5).size(), 5u);
  }
  // The test's own launcher still works after the scoped one is gone, and only its address is
  // recorded, so no folder opened for the dropped requests.
  auto opened = launcher_.open_default("https://example.org/after");
  ASSERT_TRUE(opened.ok()) << opened.error();
  EXPECT_EQ(desktop_sandbox().wait_for_records(1), Lines{"https://example.org/after"});
}

// A file manager that keeps a request past the timeout is taken to be missing: the folder
// opens instead. It never answers, so the timeout is bound to come first.
TEST_F(GioLauncherTest, AFileManagerThatDoesNotAnswerInTimeGetsTheFolderOpenedInstead) {
  FakeFileManager manager(/*answers=*/false);
  ASSERT_TRUE(manager.owned());
  // With a 1 ms timeout and a manager that never replies, the item's folder, not the item, goes to
  // the default handler.
  GioLauncher launcher(std::chrono::milliseconds(1));
  ASSERT_TRUE(launcher.reveal({{"/tmp/a.txt", "/tmp"}}).ok());
  launcher.wait_for_reveals();
  EXPECT_EQ(desktop_sandbox().wait_for_records(1), Lines{"/tmp"});
}

TEST_F(GioLauncherTest, WithoutAFileManagerRevealOpensEachFolderOnce) {
  // No fake file manager exists here, so the name is unowned on the private bus; the two items in
  // /tmp lead to a single opened folder.
  auto revealed = launcher_.reveal(
      {{"/tmp/a.txt", "/tmp"}, {"/tmp/b.txt", "/tmp"}, {"/var/log/c.log", "/var/log"}});
  ASSERT_TRUE(revealed.ok()) << revealed.error();
  launcher_.wait_for_reveals();
  // GIO hands a local folder to its handler as a path.
  EXPECT_EQ(desktop_sandbox().wait_for_records(2), (Lines{"/tmp", "/var/log"}));
}

TEST_F(GioLauncherTest, WithoutAFileManagerOnlyTheFirstFoldersOpen) {
  // 300 real folders, each holding one item; first keeps the first kLimit of them in order, the
  // only folders expected to open.
  const fs::path root = fs::path(desktop_sandbox().root) / "many";
  std::vector<plugins::RevealItem> items;
  Lines first;
  for (int i = 0; i < 300; ++i) {
    const fs::path folder = root / std::to_string(i);
    fs::create_directories(folder);
    items.push_back({(folder / "item").string(), folder.string()});
    if (first.size() < plugins::RevealBudget::kLimit) first.push_back(folder.string());
  }
  ASSERT_TRUE(launcher_.reveal(items).ok());
  launcher_.wait_for_reveals();
  // Every folder that opens has been handed to its handler by now, before this marker.
  ASSERT_TRUE(launcher_.open_default("https://example.org/marker").ok());
  // The records must be the kLimit folders plus the marker; both lists are sorted because the
  // order of the launches is not fixed.
  Lines records = desktop_sandbox().wait_for_records(first.size() + 1);
  first.push_back("https://example.org/marker");
  std::sort(records.begin(), records.end());
  std::sort(first.begin(), first.end());
  EXPECT_EQ(records, first);
  fs::remove_all(root);
}

// Folders opened without a file manager count for the whole run: once five have opened,
// every later request is refused, whatever its items.
TEST_F(GioLauncherTest, WithoutAFileManagerFiveFoldersOpenInAllThenRequestsAreRefused) {
  // Three folders: the first reveal opens three, the second opens two of them again, making five
  // in all, and a third reveal is refused even for a single item.
  const fs::path root = fs::path(desktop_sandbox().root) / "budget";
  Lines folders;
  for (int i = 0; i < 3; ++i) {
    folders.push_back((root / std::to_string(i)).string());
    fs::create_directories(folders.back());
  }
  const auto item = [&](int i) { return plugins::RevealItem{folders[i] + "/x", folders[i]}; };
  ASSERT_TRUE(launcher_.reveal({item(0), item(1), item(2)}).ok());
  launcher_.wait_for_reveals();
  ASSERT_TRUE(launcher_.reveal({item(0), item(1)}).ok());
  launcher_.wait_for_reveals();
  auto refused = launcher_.reveal({item(2)});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "cannot show \"" + folders[2] +
                                 "/x\" in its folder: the limit of 5 for this run is reached "
                                 "(requests waiting for the file manager: 0, folders opened "
                                 "without one: 5)");
  ASSERT_TRUE(launcher_.open_default("https://example.org/marker").ok());
  Lines records = desktop_sandbox().wait_for_records(6);
  // The folders opened twice appear twice, so six records are expected with the marker.
  Lines expected{folders[0], folders[1], folders[2],
                 folders[0], folders[1], "https://example.org/marker"};
  std::sort(records.begin(), records.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(records, expected);
  fs::remove_all(root);
}

TEST_F(GioLauncherTest, RevealingNothingDoesNothing) {
  // An empty list succeeds and hands nothing to the handler.
  EXPECT_TRUE(launcher_.reveal({}).ok());
  EXPECT_EQ(desktop_sandbox().records(), Lines{});
}

}  // namespace
}  // namespace kv::platform
