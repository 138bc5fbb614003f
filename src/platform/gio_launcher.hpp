// Hands addresses and paths to the desktop through GIO: the default handler of an address's
// scheme, a named program, or the file manager. Runs on the calling (worker) thread.
#pragma once
#include "plugins/launcher.hpp"

namespace kv::platform {

class GioLauncher : public plugins::Launcher {
 public:
  Result<void> open_default(const std::string& address) override;
  Result<void> open_with(const std::string& program, const std::string& address) override;
  // Asks the file manager to show each item selected in its folder; without a file
  // manager service, opens the items' folders with their default handler instead.
  Result<void> reveal(const std::vector<plugins::RevealItem>& items) override;
};

}  // namespace kv::platform
