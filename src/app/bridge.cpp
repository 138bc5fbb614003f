/*
 * Turns each raw page message into at most one command run, and answers it through `respond`.
 * receive checks the size, strips and tests the bridge token, parses the JSON and asks the
 * authority through check. Only for a granted plug-in call does it validate the arguments and have
 * dispatch queue the command on the worker executor. Every refusal is answered on the receiving
 * thread before any command code runs.
 */
#include "app/bridge.hpp"

#include <exception>

#include "acl/messages.hpp"
#include "app/bridge_token.hpp"

namespace kv::app {
namespace {

struct Message {
  std::string key;
  Json args;  // as sent; checked only once the call has passed the access check
};

// With exceptions off, parsing bad text yields a discarded value instead of throwing. A missing
// "args" becomes null, which argument_record later turns into an empty record.
Result<Message> parse_message(std::string_view text) {
  Json message = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (message.is_discarded()) return fail("invalid bridge message: not JSON");
  if (!message.is_object()) return fail("invalid bridge message: not an object");
  auto key = message.find("cmd");
  if (key == message.end() || !key->is_string()) {
    return fail("invalid bridge message: `cmd` must be a string");
  }
  auto args = message.find("args");
  return Message{key->get<std::string>(), args == message.end() ? Json() : std::move(*args)};
}

// A command's argument record: missing or null arguments are an empty record.
Result<Json> argument_record(Json args) {
  if (args.is_null()) return Json::object();
  if (!args.is_object()) return fail("invalid bridge message: `args` must be an object");
  return args;
}

}  // namespace

// A 20000000-byte message gives "bridge message too large: 20000000 bytes; the limit is 16 MiB
// (16777216 bytes)".
std::string message_too_large(std::size_t bytes, bool at_least) {
  return "bridge message too large: " + std::string(at_least ? "at least " : "") +
         std::to_string(bytes) + " bytes; the limit is " +
         std::to_string(kMaxMessageBytes / (1024 * 1024)) + " MiB (" +
         std::to_string(kMaxMessageBytes) + " bytes)";
}

BridgeRouter::BridgeRouter(const acl::Authority* authority, const CommandRegistry& registry,
                           WorkerExecutor& executor, acl::OriginRules rules)
    : authority_(authority), registry_(registry), executor_(executor), rules_(std::move(rules)) {}

void BridgeRouter::receive(std::string_view text, const Caller& caller, Respond respond) const {
  if (text.size() > kMaxMessageBytes) return respond(fail(message_too_large(text.size())));
  // A message without the token is still parsed, so bad JSON reports its parse error. A
  // well-formed one is then refused for its key without reaching the authority. An empty caller
  // token never matches.
  const bool from_top_document = begins_with_token(text, caller.token);
  if (from_top_document) text.remove_prefix(caller.token.size());
  auto message = parse_message(text);
  if (!message) return respond(fail(message.error()));

  acl::AccessDecision decision =
      from_top_document ? check(message->key, caller)
                        : acl::AccessDecision{acl::Refused{acl::not_allowed_by_acl(message->key)}};
  if (auto* refused = std::get_if<acl::Refused>(&decision)) {
    return respond(fail(refused->message));
  }
  // The host registers no command of its own.
  if (auto* host = std::get_if<acl::HostCommand>(&decision)) {
    return respond(fail(acl::command_not_found(host->key)));
  }
  // Arguments are checked only after the grant, so a refused call learns nothing about its
  // arguments.
  auto args = argument_record(std::move(message->args));
  if (!args) return respond(fail(args.error()));
  // The decision is neither Refused nor HostCommand here. std::get throws bad_variant_access if it
  // holds anything other than Granted.
  dispatch(std::get<acl::Granted>(std::move(decision)), std::move(*args), caller,
           std::move(respond));
}

acl::AccessDecision BridgeRouter::check(std::string_view key, const Caller& caller) const {
  if (!authority_ || !caller.window) return acl::Refused{acl::not_allowed_by_acl(key)};
  return authority_->check(key, *caller.window, caller.webview_label,
                           acl::classify_origin(caller.url, rules_));
}

void BridgeRouter::dispatch(acl::Granted granted, Json args, const Caller& caller,
                            Respond respond) const {
  auto group = registry_.find(granted.group);
  if (!group) return respond(fail(acl::plugin_not_found(granted.group)));

  // The task keeps its own copies, the window label among them, because `caller` is only a
  // reference. The authority is captured as a raw pointer and must stay alive until the task runs.
  executor_.post([group = std::move(group), granted = std::move(granted), args = std::move(args),
                  authority = authority_, window_label = caller.window->label(),
                  respond = std::move(respond)]() {
    CommandContext context{authority, granted.entries, window_label};
    std::optional<Reply> reply;
    // Any exception from the handler becomes a failure reply, so respond is still called.
    try {
      reply = group->handle(granted.command, args, context);
    } catch (const std::exception& error) {
      reply = fail("Command " + granted.command + " failed: " + error.what());
    } catch (...) {
      reply = fail("Command " + granted.command + " failed");
    }
    // An empty result from handle means the group has no such command.
    if (!reply) return respond(fail(acl::command_not_found(granted.command)));
    respond(std::move(*reply));
  });
}

}  // namespace kv::app
