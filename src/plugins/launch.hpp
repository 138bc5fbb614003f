// Handing a checked address or path to the desktop, shared by both plug-ins.
#pragma once
#include <optional>
#include <string>

#include "core/command.hpp"
#include "plugins/launcher.hpp"

namespace kv::plugins {

// No program: the desktop's default handler; otherwise the named program with the target.
inline Reply launch(Launcher& launcher, const std::string& target, const std::optional<std::string>& program) {
  const Result<void> done = program ? launcher.open_with(*program, target) : launcher.open_default(target);
  if (!done) return fail(done.error());
  return Json(nullptr);
}

}  // namespace kv::plugins
