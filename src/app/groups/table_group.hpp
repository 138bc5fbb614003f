// A command group whose commands are entries of a table; a name not in the table is not
// handled, so the router answers "Command <command> not found".
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "command/command.hpp"

namespace kv::app {

class TableGroup : public CommandGroup {
 public:
  using Command = std::function<Reply(const Json& args, const CommandContext& context)>;
  using Table = std::map<std::string, Command, std::less<>>;

  TableGroup(std::string name, Table commands)
      : name_(std::move(name)), commands_(std::move(commands)) {}

  std::string_view name() const override { return name_; }
  std::optional<Reply> handle(std::string_view command, const Json& args,
                              const CommandContext& context) override {
    auto found = commands_.find(command);
    if (found == commands_.end()) return std::nullopt;
    return found->second(args, context);
  }

 private:
  std::string name_;
  Table commands_;
};

}  // namespace kv::app
