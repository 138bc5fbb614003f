// The host's start-up, from an empty builder to the end of the event loop. Every platform
// service it uses comes in through StartupHooks, so each step and each failure can be
// driven without a display.
#pragma once
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "app/application.hpp"
#include "app/context_thread.hpp"
#include "app/event_loop.hpp"
#include "pages/page_table.hpp"
#include "plugins/launcher.hpp"

namespace kv::app {

inline constexpr std::size_t kContextStackSize = 8 * 1024 * 1024;
inline constexpr std::string_view kContextThreadName = "create-app-ctx";

inline constexpr int kExitNormal = 0;
inline constexpr int kExitFatal = 101;

struct StartupHooks {
  // Runs its body on a new thread and waits for it.
  std::function<Result<void>(const ThreadSettings&, const std::function<void()>&)> run_on_thread =
      run_on_new_thread;
  std::function<Result<AppContext>(pages::PageTableDescription)> build_context;
  std::function<void(AppBuilder&)> register_plugins;
  std::function<Result<std::unique_ptr<EventLoop>>(Application&)> create_event_loop;
  std::ostream* errors = nullptr;  // standard error when not set
  // Told the exit code as soon as the event loop has ended, before anything is torn down.
  // The executable ends the process here, so that bridge commands still running on worker
  // threads are not waited for; when it returns, run_host returns the code.
  std::function<void(int exit_code)> loop_ended;
};

// The line written when the window cannot be set up, for the platform's fatal paths that
// cannot return through the event loop.
std::string setup_failure_line(std::string_view error);
// The line written when running the application fails, likewise.
std::string run_failure_line(std::string_view error);

// "shell", then "opener" with its link-click script, both launching through `launcher`.
void register_link_plugins(AppBuilder& builder, std::shared_ptr<plugins::Launcher> launcher);

// Builds and runs the application; returns the process exit code.
int run_host(pages::PageTableDescription table, const StartupHooks& hooks);

}  // namespace kv::app
