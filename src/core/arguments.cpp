/*
 * Reads typed values out of a bridge command's JSON arguments without copying the record. find()
 * looks up keys; text, optional_text and text_list check presence and type. Every failure is built
 * by invalid() as one error text that names the argument and the command.
 */
#include "core/arguments.hpp"

namespace kv {
namespace {

// Page-sent text may hold any bytes; show broken UTF-8 replaced rather than fail on it.
std::string shown(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "boolean `" + shown(value) + "`";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "integer `" + shown(value) + "`";
    case Json::value_t::number_float: return "floating point `" + shown(value) + "`";
    // The dump of a string keeps its JSON quotes, so "abc" is described as: string "abc".
    case Json::value_t::string: return "string " + shown(value);
    case Json::value_t::array: return "sequence";
    case Json::value_t::object: return "map";
    default: return "value";
  }
}

}  // namespace

const Json* Arguments::find(std::string_view name) const {
  // An argument record that is not an object behaves as if every key were missing.
  if (!args_.is_object()) return nullptr;
  const auto it = args_.find(name);
  return it == args_.end() ? nullptr : &*it;
}

Error Arguments::invalid(std::string_view name, std::string_view reason) const {
  return fail("invalid args `" + std::string(name) + "` for command `" + command_ +
              "`: " + std::string(reason));
}

Error Arguments::missing(std::string_view name) const {
  // With command "open" and key "path" this gives "invalid args `path` for command `open`: command
  // open missing required key path".
  return invalid(name, "command " + command_ + " missing required key " + std::string(name));
}

Error Arguments::wrong_type(std::string_view name, const Json& value,
                            std::string_view expected) const {
  return invalid(name, "invalid type: " + describe(value) + ", expected " + std::string(expected));
}

Result<std::string> Arguments::text(std::string_view name) const {
  const Json* value = find(name);
  if (!value) return missing(name);
  if (!value->is_string()) return wrong_type(name, *value, "a string");
  return value->get<std::string>();
}

Result<std::optional<std::string>> Arguments::optional_text(std::string_view name) const {
  const Json* value = find(name);
  // An explicit null counts the same as an absent key, but any other non-string value is still an
  // error.
  if (!value || value->is_null()) return std::optional<std::string>{};
  if (!value->is_string()) return wrong_type(name, *value, "a string");
  return std::optional<std::string>{value->get<std::string>()};
}

Result<std::vector<std::string>> Arguments::text_list(std::string_view name) const {
  const Json* value = find(name);
  if (!value) return missing(name);
  if (!value->is_array()) return wrong_type(name, *value, "a sequence of strings");
  std::vector<std::string> texts;
  for (const Json& item : *value) {
    // The first non-string item stops the read. The error describes that item, not the whole list,
    // so ["a", 3] reports integer `3`, expected a string.
    if (!item.is_string()) return wrong_type(name, item, "a string");
    texts.push_back(item.get<std::string>());
  }
  return texts;
}

}  // namespace kv
