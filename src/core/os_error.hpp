// System errors in the form the bridge reports them: "<message> (os error <code>)".
#pragma once
#include <cstring>
#include <string>
#include <string_view>

namespace kv {

inline std::string os_error_text(std::string_view message, int code) {
  std::string text(message);
  text.append(" (os error ").append(std::to_string(code)).append(")");
  return text;
}

// With the C library's message for `code`.
inline std::string os_error_text(int code) { return os_error_text(std::strerror(code), code); }

}  // namespace kv
