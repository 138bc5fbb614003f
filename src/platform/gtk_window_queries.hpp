// Answers the window and webview groups' queries by reading the GTK windows on the
// event-loop thread; worker threads wait for the answer.
#pragma once
#include <functional>

#include "app/groups/window_queries.hpp"
#include "platform/main_thread.hpp"
#include "platform/webview_window.hpp"

namespace kv::platform {

class GtkWindowQueries : public app::WindowQueries {
 public:
  // `find` and `labels` run on the event-loop thread only.
  GtkWindowQueries(MainThread main_thread, std::function<WebviewWindow*(std::string_view)> find,
                   std::function<std::vector<std::string>()> labels);

  std::vector<std::string> labels() override;
  std::optional<app::WindowState> state(std::string_view label) override;

 private:
  MainThread main_thread_;
  std::function<WebviewWindow*(std::string_view)> find_;
  std::function<std::vector<std::string>()> labels_;
};

}  // namespace kv::platform
