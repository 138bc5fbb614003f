// A launcher that records what the plug-ins ask of the desktop, and can be told to fail.
#pragma once
#include <string>
#include <vector>

#include "plugins/launcher.hpp"

namespace kv::testing {

struct LaunchCall {
  std::string kind;  // "default", "with" or "reveal"
  std::vector<std::string> values;
  bool operator==(const LaunchCall&) const = default;
};

class FakeLauncher : public plugins::Launcher {
 public:
  std::vector<LaunchCall> calls;
  std::string failure;  // when set, every call fails with it

  Result<void> open_default(const std::string& address) override {
    return record({"default", {address}});
  }
  Result<void> open_with(const std::string& program, const std::string& address) override {
    return record({"with", {program, address}});
  }
  // Recorded as each item's path and folder in turn.
  Result<void> reveal(const std::vector<plugins::RevealItem>& items) override {
    LaunchCall call{"reveal", {}};
    for (const auto& item : items) {
      call.values.push_back(item.path);
      call.values.push_back(item.folder);
    }
    return record(std::move(call));
  }

 private:
  Result<void> record(LaunchCall call) {
    calls.push_back(std::move(call));
    if (!failure.empty()) return fail(failure);
    return {};
  }
};

inline void PrintTo(const LaunchCall& call, std::ostream* os) {
  *os << call.kind;
  for (const auto& v : call.values) *os << " " << v;
}

}  // namespace kv::testing
