/*
 * Runs the host from start to exit. run_host registers plug-ins into a builder, builds the
 * application context on a separate thread, and moves the context and the plug-ins into the
 * Application. It then creates the event loop, registers the command groups, and runs the loop,
 * which creates the configured windows. Each failure writes one line to the error stream and
 * returns kExitFatal.
 */
#include "app/startup.hpp"

#include <exception>
#include <iostream>
#include <optional>
#include <ostream>

#include "app/groups/builtin_groups.hpp"
#include "plugins/plugins.hpp"

namespace kv::app {
namespace {

constexpr std::string_view kThreadFailure = "unable to create thread with 8MiB stack: ";
constexpr std::string_view kContextFailure = "failed to create the generated application context";
constexpr std::string_view kContextException =
    "building the application context threw an exception";
constexpr std::string_view kRunFailure = "error while running the application: ";
constexpr std::string_view kSetupFailure = "Failed to setup app: ";

// The context is built on its own thread with a large stack and handed back by value.
std::optional<AppContext> create_context(pages::PageTableDescription table,
                                         const StartupHooks& hooks, std::ostream& errors) {
  // Stays empty when the builder throws. A Result failure is kept, so the two cases can be told
  // apart below.
  std::optional<Result<AppContext>> built;
  auto started =
      hooks.run_on_thread(ThreadSettings{kContextStackSize, std::string(kContextThreadName)}, [&] {
        // A builder that throws fails like one that returns its failure.
        try {
          built.emplace(hooks.build_context(table));
          // The builder's own error text is written here, before the generic context-failure line
          // written after the thread returns.
          if (!built->ok()) errors << built->error() << '\n';
        } catch (const std::exception& error) {
          // Clears any earlier result, so a throw always counts as a failure below.
          built.reset();
          errors << kContextException << ": " << error.what() << '\n';
        } catch (...) {
          built.reset();
          errors << kContextException << '\n';
        }
      });
  if (!started) {
    errors << kThreadFailure << started.error() << '\n';
    return std::nullopt;
  }
  // Covers both a builder that returned a failure and one that threw. In each case the specific
  // error has already been written on the thread.
  if (!built || !built->ok()) {
    errors << kContextFailure << '\n';
    return std::nullopt;
  }
  // run_on_thread has returned, so the thread has finished with `built` and the value can be moved
  // out.
  return std::move(built->value());
}

AppInfo app_info(const AppContext& context, std::string toolkit_version) {
  return AppInfo{context.package.name, context.package.version.text(), context.config.identifier,
                 std::move(toolkit_version)};
}

// Built-in groups, the channel group, then each plug-in with its settings; the first
// plug-in that fails to initialise stops the build.
Result<void> register_groups(Application& app, EventLoop& loop) {
  // The built-in groups get the package name, the version as text, the identifier and the toolkit
  // version from the running loop.
  register_builtin_groups(app.registry, app_info(app.context, loop.toolkit_version()),
                          loop.window_queries());
  register_channel_group(app.registry);
  for (const auto& plugin : app.plugins.entries()) {
    // Each plug-in is looked up in the settings by its own name. It is added to the registry only
    // after its initialise call succeeds, so a failing plug-in and every later one stay
    // unregistered.
    auto initialised =
        plugin->initialize(app.context.config.plugin_settings.lookup(plugin->name()));
    if (!initialised) return initialised;
    app.registry.add(plugin);
  }
  return {};
}

}  // namespace

std::string setup_failure_line(std::string_view error) {
  return std::string(kSetupFailure) + std::string(error) + "\n";
}

std::string run_failure_line(std::string_view error) {
  return std::string(kRunFailure) + std::string(error) + "\n";
}

void register_link_plugins(AppBuilder& builder, std::shared_ptr<plugins::Launcher> launcher) {
  builder.plugins.add(plugins::make_shell_plugin(launcher));
  builder.plugins.add(plugins::make_opener_plugin(launcher, /*open_links_on_click=*/true));
}

int run_host(pages::PageTableDescription table, const StartupHooks& hooks) {
  // A caller that does not set hooks.errors gets standard error.
  std::ostream& errors = hooks.errors ? *hooks.errors : std::cerr;

  AppBuilder builder;
  // Plug-ins are registered before the context exists. Their order in builder.plugins is the order
  // used later for initialisation and link-click scripts.
  hooks.register_plugins(builder);

  auto context = create_context(table, hooks, errors);
  if (!context) return kExitFatal;

  // The Application takes ownership of the context and of the builder's plug-in list, and is
  // passed by reference to the event loop and to register_groups.
  auto app = std::make_unique<Application>(
      Application{std::move(*context), std::move(builder.plugins), {}});

  auto loop = hooks.create_event_loop(*app);
  if (!loop) {
    errors << run_failure_line(loop.error());
    return kExitFatal;
  }
  // Groups are registered against the loop created above, because the built-in groups need its
  // toolkit version and window queries.
  if (auto built = register_groups(*app, **loop); !built) {
    errors << run_failure_line(built.error());
    return kExitFatal;
  }

  std::optional<std::string> setup_failure;
  // The callback passed to run is the only place windows are created. Windows whose create flag is
  // false are skipped.
  auto ran = (*loop)->run([&] {
    for (const auto& window : app->context.config.windows) {
      if (!window.create) continue;
      // The first window that fails records its error and asks the loop to quit. Windows after it
      // are not attempted.
      if (auto created = (*loop)->create_window(window); !created) {
        setup_failure = created.error();
        (*loop)->quit();
        return;
      }
    }
  });
  int code = kExitNormal;
  // A setup failure takes priority over any error that run itself returned, so only one failure
  // line is written.
  if (setup_failure) {
    errors << setup_failure_line(*setup_failure);
    code = kExitFatal;
  } else if (!ran) {
    errors << run_failure_line(ran.error());
    code = kExitFatal;
  }
  // Called while app and loop are still alive; they are destroyed only when this function returns.
  if (hooks.loop_ended) hooks.loop_ended(code);
  return code;
}

}  // namespace kv::app
