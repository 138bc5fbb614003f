// The executable: start-up with the real context builder, the GTK event loop and GIO
// launches. It reads no arguments, files or environment of its own.
#include <cstdio>
#include <cstdlib>

#include "app/context.hpp"
#include "app/startup.hpp"
#include "pages/page_table.hpp"
#include "platform/platform.hpp"

int main() {
  kv::app::StartupHooks hooks;
  hooks.build_context = [](kv::pages::PageTableDescription table) {
    return kv::app::build_app_context(table);
  };
  hooks.register_plugins = [](kv::app::AppBuilder& builder) {
    kv::app::register_link_plugins(builder, kv::platform::make_launcher());
  };
  hooks.create_event_loop = kv::platform::create_event_loop;
  // The process ends as soon as its loop has: a bridge command still running on a worker
  // (a launch, a file manager call of several seconds) is neither waited for nor left to
  // touch what tearing down would free.
  hooks.loop_ended = [](int exit_code) {
    std::fflush(nullptr);
    std::_Exit(exit_code);
  };
  return kv::app::run_host(kv::pages::embedded_page_table(), hooks);
}
