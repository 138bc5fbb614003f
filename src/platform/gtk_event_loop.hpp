// The application's event loop on GTK: owns the web context, the worker threads of the
// bridge and every window, and runs until the last window has closed.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/application.hpp"
#include "app/bridge.hpp"
#include "app/event_loop.hpp"
#include "platform/gtk_window_queries.hpp"
#include "platform/main_thread.hpp"
#include "platform/thread_pool_executor.hpp"
#include "platform/web_context.hpp"
#include "platform/webview_window.hpp"

namespace kv::platform {

class GtkEventLoop : public app::EventLoop {
 public:
  // Fails when GTK cannot start, for instance without a display.
  static Result<std::unique_ptr<app::EventLoop>> create(app::Application& app);
  ~GtkEventLoop() override;

  Result<void> run(std::function<void()> ready) override;
  void quit() override;
  Result<void> create_window(const app::WindowConfig& config) override;
  std::shared_ptr<app::WindowQueries> window_queries() override { return queries_; }
  std::string toolkit_version() const override;

 private:
  explicit GtkEventLoop(app::Application& app);
  void window_closed(const std::string& label);
  WebviewWindow* find(std::string_view label) const;

  app::Application& app_;
  MainThread main_thread_;
  ThreadPoolExecutor executor_;
  app::BridgeRouter router_;
  WebContext context_;
  std::map<std::string, std::unique_ptr<WebviewWindow>, std::less<>> windows_;
  std::shared_ptr<GtkWindowQueries> queries_;
  std::vector<std::string> scripts_;
  WebKitWebView* automation_view_ = nullptr;  // the first web view made
  bool windows_started_ = false;              // the ready step has run
  bool running_ = false;
};

}  // namespace kv::platform
