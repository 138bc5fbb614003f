// One top-level window with its web view: made from a window record, showing its start page
// under the page scheme, with the page scripts installed and bridge messages routed.
#pragma once
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/bridge.hpp"
#include "app/reload_backoff.hpp"
#include "app/window_config.hpp"
#include "core/result.hpp"
#include "core/window_handle.hpp"
#include "platform/handles.hpp"
#include "platform/main_thread.hpp"
#include "platform/script_messages.hpp"
#include "platform/start_guard.hpp"
#include "platform/web_context.hpp"

namespace kv::platform {

struct WindowServices {
  WebContext& context;
  const app::BridgeRouter& router;
  MainThread main_thread;                   // carries bridge answers back to the page
  const std::vector<std::string>& scripts;  // installed at document start, in order
  std::span<const std::uint8_t> icon;       // 256 x 256 RGBA
  std::function<void(const std::string& label)> closed;
  // Told of the web view as soon as it exists, before its page has started.
  std::function<void(WebKitWebView*)> view_created;
};

class WebviewWindow {
 public:
  // Fails when the web view's content process cannot start; the user has then been told
  // in a dialog. Gives no window (and no failure) when the user closed it while it started.
  static Result<std::unique_ptr<WebviewWindow>> create(const app::WindowConfig& config,
                                                       WindowServices services);
  ~WebviewWindow();
  WebviewWindow(const WebviewWindow&) = delete;
  WebviewWindow& operator=(const WebviewWindow&) = delete;

  const std::string& label() const { return label_; }
  GtkWindow* window() const { return GTK_WINDOW(window_); }
  WebKitWebView* view() const { return view_.get(); }

 private:
  enum class Start { pending, committed, load_failed, process_ended, closed };

  WebviewWindow(const app::WindowConfig& config, WindowServices services);
  Start wait_for_start();

  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar*, GError*, gpointer self);
  static void on_process_ended(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);
  static void on_destroy(GtkWidget*, gpointer self);
  static gboolean on_reload_due(gpointer self);
  // After the start, an unexpected end of the web content process loads the page again,
  // one pending reload at a time.
  void schedule_reload();
  // Takes this object's handlers off the web view, which may outlive it.
  void disconnect_view();

  std::string label_;
  WindowServices services_;
  std::shared_ptr<WindowHandle> handle_;
  std::string token_;  // the bridge token of this window's top-frame scripts
  ObjectPtr<WebKitUserContentManager> content_;
  std::unique_ptr<ScriptMessages> messages_;
  GtkWidget* window_ = nullptr;    // owned by GTK's list of top-level windows
  ObjectPtr<WebKitWebView> view_;  // also held by the window while it exists
  gulong close_handler_ = 0;       // the view's "close" handler, which names the window
  Start start_ = Start::pending;
  std::string start_address_;
  app::ReloadBackoff reload_backoff_;
  guint reload_source_ = 0;  // the pending reload's timeout, if any
  // From a reload until its page is committed or has failed.
  std::unique_ptr<WebViewStartGuard> reload_guard_;
};

}  // namespace kv::platform
