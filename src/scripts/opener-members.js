// The opener's members of the host bridge: __HOST__.opener, fixed once defined.
(function () {
  'use strict';
  var host = window.__HOST__;
  if (!host) return;
  var invoke = host.core.invoke;

  // `with` travels only when given; a URL object travels as its text.
  function target(name, value, program) {
    var args = {};
    args[name] = value instanceof URL ? value.toString() : value;
    if (program !== undefined) args['with'] = program;
    return args;
  }

  function discardAnswer() {}

  Object.defineProperty(host, 'opener', {
    value: Object.freeze({
      openUrl: function (url, program) {
        return invoke('@KV_COMMAND:opener|open_url@', target('url', url, program)).then(discardAnswer);
      },
      openPath: function (path, program) {
        return invoke('@KV_COMMAND:opener|open_path@', target('path', path, program)).then(discardAnswer);
      },
      revealItemInDir: function (paths) {
        return invoke('@KV_COMMAND:opener|reveal_item_in_dir@', {
          paths: typeof paths === 'string' ? [paths] : paths,
        });
      },
    }),
    writable: false,
    enumerable: false,
    configurable: false,
  });
})();
