// Hands addresses and paths to the desktop through GIO: the default handler of an address's
// scheme, a named program, or the file manager.
#pragma once
#include <chrono>
#include <memory>

#include "plugins/launcher.hpp"
#include "plugins/reveal_budget.hpp"

namespace kv::platform {

class GioLauncher : public plugins::Launcher {
 public:
  // A file manager that is started for the call may take a while; one that has not
  // answered by then is taken to be missing.
  static constexpr std::chrono::milliseconds kFileManagerTimeout{5000};

  explicit GioLauncher(std::chrono::milliseconds file_manager_timeout = kFileManagerTimeout);
  ~GioLauncher() override;  // drops the requests the file manager has not answered yet

  // Both run on the calling (worker) thread.
  Result<void> open_default(const std::string& address) override;
  Result<void> open_with(const std::string& program, const std::string& address) override;
  // Asks the file manager to show each item selected in its folder; without a file
  // manager service (or without its answer), opens the items' first folders with their
  // default handler instead, as far as the launcher's budget allows. Returns at once: the
  // request and its fallback run on a thread of the launcher's own, so a file manager
  // that never answers holds no worker. Refused when the budget is spent.
  Result<void> reveal(const std::vector<plugins::RevealItem>& items) override;

  // Blocks until every request handed to reveal() so far has been answered or has run its
  // fallback.
  void wait_for_reveals();

 private:
  class FileManagerThread;
  plugins::RevealBudget budget_;  // for the whole run; outlives the thread that uses it
  std::unique_ptr<FileManagerThread> file_manager_;
};

}  // namespace kv::platform
