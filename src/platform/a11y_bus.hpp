// The accessibility bus that the desktop session names. The web view's sandbox binds it, so a
// bus that is gone (its socket removed with an earlier session's runtime folder) keeps the
// web content process from starting; a failed start names it rather than the installation.
#pragma once
#include <optional>
#include <string>

namespace kv::platform {

// Why the session's accessibility bus cannot be reached, naming its address; nothing when
// it can, or when the session names none. Asks the session bus only when neither the
// environment nor the X display names it.
std::optional<std::string> unreachable_a11y_bus();

}  // namespace kv::platform
