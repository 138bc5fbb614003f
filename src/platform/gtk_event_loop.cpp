#include "platform/gtk_event_loop.hpp"

#include <gtk/gtk.h>

#include <exception>
#include <optional>

#include "app/page_scripts.hpp"
#include "platform/display_loss.hpp"
#include "scripts/scripts.hpp"

namespace kv::platform {
namespace {

// Enough workers for overlapping launches and queries without one per call.
constexpr int kWorkerThreads = 4;

WebContextSettings context_settings(const app::Application& app,
                                    std::function<WebKitWebView*()> automation_view) {
  const auto& package = app.context.package;
  return WebContextSettings{
      app.context.config.identifier,
      app.context.config.product_name,
      {static_cast<unsigned>(package.version.major), static_cast<unsigned>(package.version.minor),
       static_cast<unsigned>(package.version.patch)},
      app.context.pages.get(),
      std::move(automation_view),
  };
}

// Only for the message when GTK finds no display: which one it was given, if any.
std::string display_name() {
  if (const char* x11 = g_getenv("DISPLAY")) return x11;
  if (const char* wayland = g_getenv("WAYLAND_DISPLAY")) return wayland;
  return "";
}

}  // namespace

Result<std::unique_ptr<app::EventLoop>> GtkEventLoop::create(app::Application& app) {
  if (!gtk_init_check(nullptr, nullptr)) {
    std::string display = display_name();
    return fail(display.empty()
                    ? "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set"
                    : "cannot open display " + display);
  }
  end_run_on_display_loss();
  return std::unique_ptr<app::EventLoop>(new GtkEventLoop(app));
}

GtkEventLoop::GtkEventLoop(app::Application& app)
    : app_(app),
      executor_(kWorkerThreads),
      router_(app.context.authority.get(), app.registry, executor_),
      context_(context_settings(app,
                                [this] {
                                  // A WebDriver session may ask before the loop has created the
                                  // first window.
                                  while (!automation_view_ && !windows_started_)
                                    g_main_context_iteration(nullptr, TRUE);
                                  return automation_view_;
                                })),
      queries_(std::make_shared<GtkWindowQueries>(
          main_thread_, [this](std::string_view label) { return find(label); },
          [this] {
            std::vector<std::string> labels;
            for (const auto& [label, window] : windows_) labels.push_back(label);
            return labels;
          })) {}

GtkEventLoop::~GtkEventLoop() {
  main_thread_.close();
  windows_.clear();
}

Result<void> GtkEventLoop::run(std::function<void()> ready) {
  std::optional<std::string> failure;
  std::function<void()> start_windows = [&] {
    // An exception must not cross into GLib; it ends the loop as a failed run.
    try {
      ready();
    } catch (const std::exception& error) {
      failure = error.what();
      quit();
    } catch (...) {
      failure = "creating the windows failed with an exception of unknown type";
      quit();
    }
    windows_started_ = true;
  };
  g_idle_add(
      [](gpointer data) {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      &start_windows);
  running_ = true;
  gtk_main();
  running_ = false;
  // Workers still waiting for this thread would wait for ever.
  main_thread_.close();
  if (failure) return fail(*failure);
  return {};
}

void GtkEventLoop::quit() {
  if (running_) gtk_main_quit();
}

Result<void> GtkEventLoop::create_window(const app::WindowConfig& config) {
  if (scripts_.empty()) {
    scripts_ = app::page_scripts({scripts::transport(), &app_.context.bridge_scripts,
                                  app_.context.config.global_bridge, &app_.plugins});
  }
  auto window = WebviewWindow::create(
      config,
      WindowServices{context_, router_, main_thread_, scripts_, app_.context.default_window_icon,
                     [this](const std::string& label) { window_closed(label); },
                     [this](WebKitWebView* view) {
                       // WebDriver drives the first window's web view, which may be
                       // asked for while its page is still starting.
                       if (!automation_view_) automation_view_ = view;
                     }});
  if (!window) return fail(window.error());
  if (!*window) {
    // Closed by the user while it started: as if it had closed once open.
    if (windows_.empty()) {
      automation_view_ = nullptr;
      quit();
    }
    return {};
  }
  windows_[config.label] = std::move(*window);
  return {};
}

std::string GtkEventLoop::toolkit_version() const {
  return "WebKitGTK " + std::to_string(webkit_get_major_version()) + "." +
         std::to_string(webkit_get_minor_version()) + "." +
         std::to_string(webkit_get_micro_version()) + ", GTK " +
         std::to_string(gtk_get_major_version()) + "." + std::to_string(gtk_get_minor_version()) +
         "." + std::to_string(gtk_get_micro_version());
}

void GtkEventLoop::window_closed(const std::string& label) {
  windows_.erase(label);
  if (windows_.empty()) quit();
}

WebviewWindow* GtkEventLoop::find(std::string_view label) const {
  auto found = windows_.find(label);
  return found == windows_.end() ? nullptr : found->second.get();
}

}  // namespace kv::platform
