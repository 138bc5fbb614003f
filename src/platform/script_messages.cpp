#include "platform/script_messages.hpp"

#include <exception>
#include <memory>
#include <string>

#include "core/scheme.hpp"
#include "platform/handles.hpp"

namespace kv::platform {
namespace {

using ReplyPtr = Handle<WebKitScriptMessageReply, webkit_script_message_reply_unref>;
using JscValuePtr = ObjectPtr<JSCValue>;

// What the page gets back: always a value, the JSON text {"ok": answer} or
// {"error": text}, which the transport parses. Texts travel inside JSON with their length,
// so a NUL in them reaches the page like any other character. Runs on the main thread only.
struct PendingReply {
  ReplyPtr reply;
  ObjectPtr<JSCContext> context;

  void send(const Reply& answer) {
    const Json envelope =
        answer.ok() ? Json{{"ok", answer.value()}} : Json{{"error", answer.error()}};
    // Strings from commands need not be valid UTF-8; they are repaired, never rejected.
    const std::string text = envelope.dump(-1, ' ', false, Json::error_handler_t::replace);
    BytesPtr bytes(g_bytes_new_static(text.data(), text.size()));
    JscValuePtr value(jsc_value_new_string_from_bytes(context.get(), bytes.get()));
    webkit_script_message_reply_return_value(reply.get(), value.get());
  }
};

// What a message costs before it is refused: nothing but a type test for a value that is
// not a string, and a read of its length for a string too long to be a message, so neither
// is ever converted or copied. Only a string that may fit is taken, with its length.
Result<BytesPtr> message_bytes(JSCValue* value) {
  if (!jsc_value_is_string(value)) return fail(std::string(app::kMessageNotText));
  // The length in UTF-16 code units; each of them is at least one byte of UTF-8.
  JscValuePtr length(jsc_value_object_get_property(value, "length"));
  const double units = length ? jsc_value_to_double(length.get()) : 0;
  if (units > static_cast<double>(app::kMaxMessageBytes))
    return fail(app::message_too_large(static_cast<std::size_t>(units), /*at_least=*/true));
  return BytesPtr(jsc_value_to_string_as_bytes(value));
}

std::string_view text_of(GBytes* bytes) {
  if (!bytes) return {};
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  return data ? std::string_view(data, size) : std::string_view();
}

}  // namespace

ScriptMessages::ScriptMessages(WebKitUserContentManager* content, const app::BridgeRouter& router,
                               MainThread main_thread, std::function<app::Caller()> caller)
    : content_(content),
      router_(router),
      main_thread_(std::move(main_thread)),
      caller_(std::move(caller)) {
  webkit_user_content_manager_register_script_message_handler_with_reply(
      content_, kMessageHandler.data(), nullptr);  // a view of a literal: NUL-terminated
  const std::string signal =
      std::string("script-message-with-reply-received::").append(kMessageHandler);
  handler_ = g_signal_connect(content_, signal.c_str(), G_CALLBACK(on_message), this);
}

ScriptMessages::~ScriptMessages() {
  g_signal_handler_disconnect(content_, handler_);
  webkit_user_content_manager_unregister_script_message_handler(content_, kMessageHandler.data());
}

gboolean ScriptMessages::on_message(WebKitUserContentManager*, JSCValue* value,
                                    WebKitScriptMessageReply* reply, gpointer data) {
  auto* self = static_cast<ScriptMessages*>(data);
  auto pending = std::make_shared<PendingReply>(PendingReply{
      ReplyPtr(webkit_script_message_reply_ref(reply)), retain(jsc_value_get_context(value))});
  // Nothing may be thrown back into WebKit: a failure becomes the call's error.
  try {
    // The answer may come on a worker thread; the reply is only ever touched on this one.
    // The worker keeps no reference to it, so it is released here as well.
    auto respond = [pending, main_thread = self->main_thread_](Reply answer) mutable {
      main_thread.post(
          [pending = std::move(pending), answer = std::move(answer)] { pending->send(answer); });
    };
    Result<BytesPtr> message = message_bytes(value);
    if (message) {
      self->router_.receive(text_of(message->get()), self->caller_(), std::move(respond));
    } else {
      pending->send(fail(message.error()));
    }
  } catch (const std::exception& error) {
    pending->send(fail(std::string("bridge failure: ") + error.what()));
  } catch (...) {
    pending->send(fail("bridge failure"));
  }
  return TRUE;
}

}  // namespace kv::platform
