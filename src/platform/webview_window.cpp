#include "platform/webview_window.hpp"

#include <cstdio>
#include <utility>

#include "app/bridge_token.hpp"
#include "pages/page_request.hpp"
#include "platform/start_guard.hpp"
#include "platform/window_options.hpp"

namespace kv::platform {
namespace {

using UserScriptPtr = Handle<WebKitUserScript, webkit_user_script_unref>;

ObjectPtr<WebKitUserContentManager> content_with_scripts(const std::vector<std::string>& scripts,
                                                         const std::string& token) {
  ObjectPtr<WebKitUserContentManager> content(webkit_user_content_manager_new());
  // Top frame only: a message carries no frame, so a script in a foreign frame would be
  // judged by the address of the page around it. The token goes only where these go.
  for (const auto& text : scripts) {
    const std::string source = app::with_bridge_token(text, token);
    UserScriptPtr script(
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
    webkit_user_content_manager_add_script(content.get(), script.get());
  }
  return content;
}

std::string start_address(const app::WindowConfig& config) {
  return std::string(pages::kPageOrigin) + "/" + config.url;
}

}  // namespace

WebviewWindow::WebviewWindow(const app::WindowConfig& config, WindowServices services)
    : label_(config.label),
      services_(std::move(services)),
      handle_(std::make_shared<WindowHandle>(config.label)),
      token_(app::new_bridge_token()),
      content_(content_with_scripts(services_.scripts, token_)),
      start_address_(start_address(config)) {
  auto caller = [this] {
    const char* uri = webkit_web_view_get_uri(view_.get());
    return app::Caller{handle_, label_, uri ? uri : "", token_};
  };
  messages_ = std::make_unique<ScriptMessages>(content_.get(), services_.router,
                                               services_.main_thread, std::move(caller));

  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  apply_window_options(GTK_WINDOW(window_), config);
  set_window_icon(GTK_WINDOW(window_), services_.icon);

  // A new web view is a floating reference; this object takes it, the window adds its own.
  view_.reset(WEBKIT_WEB_VIEW(g_object_ref_sink(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "web-context", services_.context.get(), "user-content-manager",
      content_.get(), "is-controlled-by-automation", services_.context.automated(), nullptr))));
  WebKitWebView* view = view_.get();
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view));
  if (services_.view_created) services_.view_created(view);

  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), this);
  g_signal_connect(view, "load-failed", G_CALLBACK(on_load_failed), this);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_process_ended), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);
  // A WebDriver session closes its window when it ends. Only test builds allow this: in
  // the shipped program a page's window.close() does nothing.
  if (services_.context.automated()) {
    close_handler_ =
        g_signal_connect_swapped(view, "close", G_CALLBACK(gtk_widget_destroy), window_);
  }

  webkit_web_view_load_uri(view, start_address_.c_str());
  if (config.visible) gtk_widget_show_all(window_);
}

WebviewWindow::~WebviewWindow() {
  if (reload_source_) g_source_remove(reload_source_);
  messages_.reset();
  disconnect_view();
  if (window_) {
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
  }
}

void WebviewWindow::disconnect_view() {
  g_signal_handlers_disconnect_by_data(view_.get(), this);
  if (close_handler_) g_signal_handler_disconnect(view_.get(), std::exchange(close_handler_, 0));
}

Result<std::unique_ptr<WebviewWindow>> WebviewWindow::create(const app::WindowConfig& config,
                                                             WindowServices services) {
  WebViewStartGuard guard;
  std::unique_ptr<WebviewWindow> window(new WebviewWindow(config, std::move(services)));
  switch (window->wait_for_start()) {
    case Start::process_ended:
      return fail(
          report_web_view_failure("The web content process ended before the page was loaded.",
                                  "its web content process ended"));
    case Start::closed: return std::unique_ptr<WebviewWindow>();
    default: return window;
  }
}

// The web view is only known to work once its content process has taken the first page
// (or reported that page's failure).
WebviewWindow::Start WebviewWindow::wait_for_start() {
  while (start_ == Start::pending) g_main_context_iteration(nullptr, TRUE);
  return start_;
}

void WebviewWindow::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  auto* self = static_cast<WebviewWindow*>(data);
  if (event != WEBKIT_LOAD_COMMITTED) return;
  if (self->start_ == Start::pending) self->start_ = Start::committed;
  self->reload_guard_.reset();
}

gboolean WebviewWindow::on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar*, GError*,
                                       gpointer data) {
  auto* self = static_cast<WebviewWindow*>(data);
  if (self->start_ == Start::pending) self->start_ = Start::load_failed;
  self->reload_guard_.reset();
  return FALSE;  // WebKit shows its own error page
}

void WebviewWindow::on_process_ended(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                     gpointer data) {
  auto* self = static_cast<WebviewWindow*>(data);
  if (self->start_ == Start::pending) {
    self->start_ = Start::process_ended;
    return;
  }
  // Only the host could ask for that end, and it never does.
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  self->schedule_reload();
}

void WebviewWindow::schedule_reload() {
  if (reload_source_) return;
  const auto delay = reload_backoff_.next(app::ReloadBackoff::Clock::now());
  std::fprintf(
      stderr, "the web content process of window \"%s\" ended; loading its page again in %lld ms\n",
      label_.c_str(), static_cast<long long>(delay.count()));
  reload_source_ = g_timeout_add(static_cast<guint>(delay.count()), on_reload_due, this);
}

gboolean WebviewWindow::on_reload_due(gpointer data) {
  auto* self = static_cast<WebviewWindow*>(data);
  self->reload_source_ = 0;
  self->reload_guard_ = std::make_unique<WebViewStartGuard>(self->label_);
  webkit_web_view_load_uri(self->view_.get(), self->start_address_.c_str());
  return G_SOURCE_REMOVE;
}

void WebviewWindow::on_destroy(GtkWidget*, gpointer data) {
  auto* self = static_cast<WebviewWindow*>(data);
  self->window_ = nullptr;
  // The web view can outlive its window; it must not call into this object afterwards.
  self->disconnect_view();
  if (self->start_ == Start::pending) {
    self->start_ = Start::closed;
    return;  // create() still owns the object and reports the failure
  }
  self->services_.closed(self->label_);  // may delete `self`
}

}  // namespace kv::platform
