// The window event loop as start-up sees it; the platform layer provides it.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/groups/window_queries.hpp"
#include "core/result.hpp"

namespace kv::app {

struct WindowConfig;

class EventLoop {
 public:
  virtual ~EventLoop() = default;

  // Runs on the calling thread until the last window has closed or quit() is called.
  // `ready` runs once, when the loop is ready to create windows.
  virtual Result<void> run(std::function<void()> ready) = 0;
  virtual void quit() = 0;

  // Creates one window with its webview on its start page; only while running.
  virtual Result<void> create_window(const WindowConfig& config) = 0;

  virtual std::shared_ptr<WindowQueries> window_queries() = 0;
  // The toolkit and webview versions the host runs on, for the "app" group.
  virtual std::string toolkit_version() const = 0;
};

}  // namespace kv::app
