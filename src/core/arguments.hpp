// Reading a command's argument record, with the bridge's invalid-argument texts:
// "invalid args `<name>` for command `<command>`: <reason>".
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.hpp"
#include "core/result.hpp"

namespace kv {

class Arguments {
 public:
  // Reads the record in place, so it must outlive the reader.
  Arguments(const Json& args, std::string_view command) : args_(args), command_(command) {}
  Arguments(Json&&, std::string_view) = delete;

  // Required text.
  Result<std::string> text(std::string_view name) const;
  // Text, or nothing when absent or null.
  Result<std::optional<std::string>> optional_text(std::string_view name) const;
  // Required list of texts.
  Result<std::vector<std::string>> text_list(std::string_view name) const;

  Error invalid(std::string_view name, std::string_view reason) const;

 private:
  const Json* find(std::string_view name) const;
  Error missing(std::string_view name) const;
  Error wrong_type(std::string_view name, const Json& value, std::string_view expected) const;

  const Json& args_;
  std::string command_;
};

}  // namespace kv
