// Carries bridge messages from a page to the router and the router's answer back: the
// script message handler with a reply, as the transport script expects.
#pragma once
#include <webkit2/webkit2.h>

#include <functional>

#include "app/bridge.hpp"
#include "platform/main_thread.hpp"

namespace kv::platform {

class ScriptMessages {
 public:
  // `caller` describes the sender at the moment a message arrives; answers reach the page
  // through `main_thread`, and none once it is closed.
  ScriptMessages(WebKitUserContentManager* content, const app::BridgeRouter& router,
                 MainThread main_thread, std::function<app::Caller()> caller);
  ~ScriptMessages();
  ScriptMessages(const ScriptMessages&) = delete;
  ScriptMessages& operator=(const ScriptMessages&) = delete;

 private:
  static gboolean on_message(WebKitUserContentManager*, JSCValue* value,
                             WebKitScriptMessageReply* reply, gpointer self);

  WebKitUserContentManager* content_;
  const app::BridgeRouter& router_;
  MainThread main_thread_;
  std::function<app::Caller()> caller_;
  gulong handler_ = 0;
};

}  // namespace kv::platform
