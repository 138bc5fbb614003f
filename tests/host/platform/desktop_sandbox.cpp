#include "desktop_sandbox.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "helper_program.hpp"

namespace kv::testing {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// The handler of web addresses and folders, installed as the desktop's default.
void install_handler(DesktopSandbox& box) {
  write(box.recorder, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + box.record + "'\n");
  fs::permissions(box.recorder, fs::perms::owner_all);
  const std::string types = "x-scheme-handler/https;x-scheme-handler/http;inode/directory;";
  write(box.root + "/data/applications/kvtest-recorder.desktop",
        "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + box.recorder +
            " %u\nNoDisplay=true\nMimeType=" + types + "\n");
  std::string defaults = "[Default Applications]\n";
  for (const char* type : {"x-scheme-handler/https", "x-scheme-handler/http", "inode/directory"}) {
    defaults += std::string(type) + "=kvtest-recorder.desktop\n";
  }
  write(box.root + "/config/mimeapps.list", defaults);
  write(box.root + "/data/applications/mimeapps.list", defaults);
  write(box.record, "");
}

HelperProgram bus;

// A session bus of our own, so that no file manager of the machine answers.
std::string start_bus() {
  bus = start_helper({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, STDOUT_FILENO);
  return bus.first_line;
}

DesktopSandbox* sandbox = nullptr;

// Made when the tests start (not when they are only listed), before any test's GLib call
// reads the environment.
class SandboxEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static DesktopSandbox box;
    char folder[] = "/tmp/kv-platform-XXXXXX";
    box.root = mkdtemp(folder);
    box.record = box.root + "/opened.txt";
    box.recorder = box.root + "/record.sh";
    install_handler(box);
    setenv("XDG_DATA_HOME", (box.root + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (box.root + "/config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (box.root + "/cache").c_str(), 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    box.bus_address = start_bus();
    setenv("DBUS_SESSION_BUS_ADDRESS", box.bus_address.c_str(), 1);
    sandbox = &box;
  }
  void TearDown() override {
    stop_helper(bus);
    if (sandbox) fs::remove_all(sandbox->root);
  }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new SandboxEnvironment);

}  // namespace

const DesktopSandbox& desktop_sandbox() { return *sandbox; }

std::vector<std::string> DesktopSandbox::records() const {
  std::ifstream in(record);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> DesktopSandbox::wait_for_records(std::size_t count) const {
  // The launch returns before the handler has run; wait for what it writes.
  for (int attempt = 0; attempt < 300; ++attempt) {
    auto lines = records();
    if (lines.size() >= count) return lines;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return records();
}

void DesktopSandbox::clear_records() const { std::ofstream(record, std::ios::trunc); }

}  // namespace kv::testing
