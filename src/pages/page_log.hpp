// The page server's log. The host sets up no log output, so messages are dropped unless a
// sink is installed (tests install one to watch the lookup's fallbacks).
#pragma once
#include <functional>
#include <string_view>

namespace kv::pages {

enum class LogLevel { debug, error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Replaces the sink; an empty sink drops every message again.
void set_log_sink(LogSink sink);
void log(LogLevel level, std::string_view message);

}  // namespace kv::pages
