// The bridge router: every message from a page is untrusted. It is parsed, its origin
// classified, the access check applied, and only then is the command dispatched to its
// group on a worker thread.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "acl/authority.hpp"
#include "app/command_registry.hpp"
#include "command/command.hpp"
#include "core/window_handle.hpp"

namespace kv::app {

// Where bridge commands run: worker threads, never the thread of the window event loop.
class WorkerExecutor {
 public:
  virtual ~WorkerExecutor() = default;
  // Queues `task` for a worker thread; tasks may run concurrently with one another.
  virtual void post(std::function<void()> task) = 0;
};

// Who sent a message: the window, its webview and the address the webview shows.
struct Caller {
  std::shared_ptr<const WindowHandle> window;
  std::string webview_label;
  std::string url;
  // The window's bridge token: only a message that begins with it came from the top-level
  // document; any other is refused.
  std::string token;
};

// The page sends a few KB at most; a larger message is refused before it is parsed.
inline constexpr std::size_t kMaxMessageBytes = 16 * 1024 * 1024;

// The refusal of a message above the limit. `bytes` is its size, or, when `at_least`, a
// lower bound of it (a text's length in UTF-16 code units, known before it is encoded).
std::string message_too_large(std::size_t bytes, bool at_least = false);

// The transport sends texts only; anything else is refused before it is looked at.
inline constexpr std::string_view kMessageNotText = "invalid bridge message: not a string";

class BridgeRouter {
 public:
  // Called exactly once per message, on the receiving thread when the answer is known at
  // once, else on the worker thread that ran the command.
  using Respond = std::function<void(Reply)>;

  // Without an authority every call is refused.
  BridgeRouter(const acl::Authority* authority, const CommandRegistry& registry,
               WorkerExecutor& executor, acl::OriginRules rules = {});

  // `message` is the caller's token followed by the JSON text {"cmd": <key>, "args": {...}}.
  void receive(std::string_view message, const Caller& caller, Respond respond) const;

 private:
  acl::AccessDecision check(std::string_view key, const Caller& caller) const;
  void dispatch(acl::Granted granted, Json args, const Caller& caller, Respond respond) const;

  const acl::Authority* authority_;
  const CommandRegistry& registry_;
  WorkerExecutor& executor_;
  acl::OriginRules rules_;
};

}  // namespace kv::app
