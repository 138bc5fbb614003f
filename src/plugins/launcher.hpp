// What the plug-ins ask of the desktop: hand an address or path to its default handler or to
// a named program, or show items in the file manager. The platform layer implements it;
// error texts arrive already formatted as "<system message> (os error N)".
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "command/command.hpp"
#include "core/result.hpp"
#include "plugins/reveal_items.hpp"

namespace kv::plugins {

class Launcher {
 public:
  virtual ~Launcher() = default;
  virtual Result<void> open_default(const std::string& address) = 0;
  virtual Result<void> open_with(const std::string& program, const std::string& address) = 0;
  // Items already checked: local, each with an existing folder. Refused, with the reason,
  // once show in folder has asked as much of the desktop as a run may (RevealBudget).
  virtual Result<void> reveal(const std::vector<RevealItem>& items) = 0;
};

// Handing a checked address or path to the desktop, shared by both plug-ins.
// No program: the desktop's default handler; otherwise the named program with the target.
inline Reply launch(Launcher& launcher, const std::string& target,
                    const std::optional<std::string>& program) {
  const Result<void> done =
      program ? launcher.open_with(*program, target) : launcher.open_default(target);
  if (!done) return fail(done.error());
  return Json(nullptr);
}

}  // namespace kv::plugins
