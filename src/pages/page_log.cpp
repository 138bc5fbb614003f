/*
 * Keeps one process-wide sink behind a mutex that is held while the sink runs, so a sink must not
 * itself log or replace the sink.
 */
#include "pages/page_log.hpp"

#include <mutex>

namespace kv::pages {
namespace {

std::mutex sink_mutex;
LogSink current_sink;

}  // namespace

void set_log_sink(LogSink sink) {
  std::lock_guard lock(sink_mutex);
  current_sink = std::move(sink);
}

void log(LogLevel level, std::string_view message) {
  std::lock_guard lock(sink_mutex);
  if (current_sink) current_sink(level, message);
}

}  // namespace kv::pages
