// A modal error message for failures the user must see even though the process has no
// console, such as a web view that cannot start.
#pragma once
#include <string>

namespace kv::platform {

// Shows the dialog titled "Error" and returns when the user has closed it.
void show_error_dialog(const std::string& message, const std::string& detail);

}  // namespace kv::platform
