// For the tests that need a real window: an X server of their own (Xvfb, which picks a
// free display number itself) and private XDG folders, set up before GTK starts.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "helper_program.hpp"

namespace kv::testing {
namespace {

namespace fs = std::filesystem;

// The descriptor on which Xvfb reports its display number.
constexpr int kDisplayFd = 3;

// Made when the tests start (not when they are only listed).
class PrivateDisplay : public ::testing::Environment {
 public:
  void SetUp() override {
    char folder[] = "/tmp/kv-display-XXXXXX";
    root_ = mkdtemp(folder);
    for (const char* name : {"data", "config", "cache"}) fs::create_directories(root_ / name);
    fs::create_directories(root_ / "runtime");
    chmod((root_ / "runtime").c_str(), 0700);
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root_ / "runtime").c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("DBUS_SESSION_BUS_ADDRESS");

    server_ = start_helper({"Xvfb", "-displayfd", std::to_string(kDisplayFd), "-screen", "0",
                            "1280x1024x24", "-nolisten", "tcp"},
                           kDisplayFd);
    ASSERT_FALSE(server_.first_line.empty()) << "Xvfb did not start";
    setenv("DISPLAY", (":" + server_.first_line).c_str(), 1);
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "GTK cannot open the display";
  }

  void TearDown() override {
    stop_helper(server_);
    if (!root_.empty()) fs::remove_all(root_);
  }

 private:
  fs::path root_;
  HelperProgram server_;
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new PrivateDisplay);

}  // namespace
}  // namespace kv::testing
