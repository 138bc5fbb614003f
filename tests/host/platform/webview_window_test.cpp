// A window with its web view on a real (private) display: what it leaves behind when its
// window is closed or when it is destroyed itself.
#include "platform/webview_window.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/bridge.hpp"
#include "app/command_registry.hpp"
#include "platform/thread_pool_executor.hpp"

namespace kv::platform {
namespace {

// The handlers an object has on the web view, found by the data they were connected with.
bool has_handlers_of(WebKitWebView* view, const void* object) {
  return g_signal_handler_find(view, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                               const_cast<void*>(object)) != 0;
}

// One window "main" on a web context without pages: its start page fails to load, which
// is enough for it to start.
class WebviewWindowTest : public ::testing::Test {
 protected:
  WebviewWindowTest()
      : context_(WebContextSettings{"kv.test.window", "KV test", {0, 0, 1}, nullptr, {}}),
        router_(nullptr, registry_, executor_) {}

  void open_window() {
    auto created = WebviewWindow::create(
        app::WindowConfig{},
        WindowServices{context_,
                       router_,
                       main_thread_,
                       scripts_,
                       {},
                       [this](const std::string& label) {
                         closed_.push_back(label);
                         window_.reset();  // as the event loop does with a closed window
                       },
                       [this](WebKitWebView* view) { view_ = retain(view); }});
    ASSERT_TRUE(created.ok()) << created.error();
    window_ = std::move(*created);
    ASSERT_TRUE(view_);
  }

  WebContext context_;
  app::CommandRegistry registry_;
  ThreadPoolExecutor executor_{1};
  app::BridgeRouter router_;
  MainThread main_thread_;
  std::vector<std::string> scripts_;
  std::unique_ptr<WebviewWindow> window_;
  ObjectPtr<WebKitWebView> view_;  // the test's own reference: the view outlives the window
  std::vector<std::string> closed_;
};

TEST_F(WebviewWindowTest, ClosingTheWindowTakesTheObjectsHandlersOffTheWebView) {
  open_window();
  const void* object = window_.get();
  ASSERT_TRUE(has_handlers_of(view_.get(), object));
  // The web view is destroyed after the window's "destroy" handlers have run, and it may
  // still emit its signals then. This handler runs after the object's own, which has
  // deleted the object by that time, so nothing of it may be left on the view.
  struct Seen {
    WebKitWebView* view;
    const void* object;
    int calls = 0;
    bool handlers_left = true;
  } seen{view_.get(), object};
  g_signal_connect(window_->window(), "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                     auto* seen = static_cast<Seen*>(data);
                     ++seen->calls;
                     seen->handlers_left = has_handlers_of(seen->view, seen->object);
                   }),
                   &seen);
  gtk_widget_destroy(GTK_WIDGET(window_->window()));
  EXPECT_EQ(closed_, std::vector<std::string>{"main"});
  EXPECT_FALSE(window_);
  ASSERT_EQ(seen.calls, 1);
  EXPECT_FALSE(seen.handlers_left);
  EXPECT_FALSE(has_handlers_of(view_.get(), object));
}

TEST_F(WebviewWindowTest, DestroyingTheObjectClosesItsWindowAndDisconnectsEverything) {
  open_window();
  const void* object = window_.get();
  GtkWidget* window = GTK_WIDGET(g_object_ref(window_->window()));
  window_.reset();
  EXPECT_TRUE(closed_.empty());  // closing is reported only for a window the user closed
  EXPECT_FALSE(has_handlers_of(view_.get(), object));
  EXPECT_FALSE(gtk_widget_get_visible(window));
  EXPECT_EQ(gtk_bin_get_child(GTK_BIN(window)), nullptr);  // destroyed with its web view
  g_object_unref(window);
}

}  // namespace
}  // namespace kv::platform
