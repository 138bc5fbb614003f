// A private desktop for the launcher tests: XDG folders under a temporary folder, a default
// handler that records each address or folder it is given, and a private session bus.
// Set up once, before GLib reads the environment.
#pragma once
#include <string>
#include <vector>

namespace kv::testing {

struct DesktopSandbox {
  std::string root;
  std::string record;       // one line per address the default handler was given
  std::string recorder;     // the handler program: appends its argument to `record`
  std::string bus_address;  // of the private session bus

  // Every line recorded so far, once at least `count` have arrived.
  std::vector<std::string> wait_for_records(std::size_t count) const;
  std::vector<std::string> records() const;
  void clear_records() const;
};

const DesktopSandbox& desktop_sandbox();

}  // namespace kv::testing
