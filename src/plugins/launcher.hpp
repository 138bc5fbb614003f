// What the plug-ins ask of the desktop: hand an address or path to its default handler or to
// a named program, or show items in the file manager. The platform layer implements it;
// error texts arrive already formatted as "<system message> (os error N)".
#pragma once
#include <string>
#include <vector>

#include "core/result.hpp"
#include "plugins/reveal_items.hpp"

namespace kv {

class Launcher {
 public:
  virtual ~Launcher() = default;
  virtual Result<void> open_default(const std::string& address) = 0;
  virtual Result<void> open_with(const std::string& program, const std::string& address) = 0;
  // Items already checked: local, each with an existing folder.
  virtual Result<void> reveal(const std::vector<plugins::RevealItem>& items) = 0;
};

}  // namespace kv
