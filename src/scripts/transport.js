// The page's one road to the host: sends a bridge command key with its arguments as JSON
// to the host's message handler and hands back a promise of the answer. Everything it
// needs is captured now, so a page script that replaces globals later cannot redirect it.
(function () {
  'use strict';
  var handlers = window.webkit && window.webkit.messageHandlers;
  var channel = handlers && handlers['@KV_MESSAGE_HANDLER@'];
  if (!channel) return;
  // Frames share the message handler but not this script: the host runs only messages
  // that begin with this window's token. It is never put on an object the page can reach,
  // and it is outside every function the page can get hold of.
  var token = '@KV_BRIDGE_TOKEN@';
  var post = channel.postMessage.bind(channel);
  var stringify = JSON.stringify;
  var parse = JSON.parse;
  var hasOwn = Function.prototype.call.bind(Object.prototype.hasOwnProperty);
  var NativePromise = Promise;

  // The host answers a failed command with an error whose message is the command's error
  // text; the page sees the text itself.
  function errorText(error) {
    if (typeof error === 'string') return error;
    if (error && typeof error.message === 'string') return error.message;
    return String(error);
  }

  function transport(key, args, options) {
    void options; // The message carries no call options.
    return new NativePromise(function (resolve, reject) {
      var sent;
      try {
        sent = post(token + stringify({ cmd: key, args: args === undefined || args === null ? {} : args }));
      } catch (error) {
        reject(errorText(error));
        return;
      }
      // The host answers {"ok": answer} or {"error": text}.
      sent.then(
        function (answer) {
          var reply;
          var failed;
          try {
            reply = parse(answer);
            failed = hasOwn(reply, 'error');
          } catch (error) {
            reject(errorText(error));
            return;
          }
          if (failed) reject(reply.error);
          else resolve(reply.ok);
        },
        function (error) {
          reject(errorText(error));
        }
      );
    });
  }

  Object.defineProperty(window, '__KV_TRANSPORT__', {
    value: transport,
    writable: false,
    enumerable: false,
    configurable: false,
  });
})();
