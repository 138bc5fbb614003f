// The page's one road to the host: sends a bridge command key with its arguments as JSON
// to the host's message handler and hands back a promise of the answer. Everything it
// needs is captured now, so a page script that replaces globals later cannot redirect it.
(function () {
  var handlers = window.webkit && window.webkit.messageHandlers;
  var channel = handlers && handlers.kv;
  if (!channel) return;
  var post = channel.postMessage.bind(channel);
  var stringify = JSON.stringify;
  var parse = JSON.parse;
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
        sent = post(stringify({ cmd: key, args: args === undefined || args === null ? {} : args }));
      } catch (error) {
        reject(errorText(error));
        return;
      }
      sent.then(
        function (answer) {
          try {
            resolve(parse(answer));
          } catch (error) {
            reject(errorText(error));
          }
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
