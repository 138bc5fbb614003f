// The host bridge: defines window.__HOST__, through which the page's script calls the host.
// Every member sends a bridge command key ("plugin:<group>|<command>") with an argument
// record through the bridge transport and returns a promise of the command's answer; a
// refused or failed command rejects the promise with its error text.
(function () {
  'use strict';

  // Set by mocks.mockTransport, so a page can be exercised without a host.
  var mockedTransport = null;

  function invoke(key, args = {}, options) {
    var transport = mockedTransport || window.__KV_TRANSPORT__;
    if (typeof transport !== 'function') {
      return Promise.reject('the host bridge transport is missing');
    }
    try {
      return Promise.resolve(transport(key, args, options));
    } catch (error) {
      return Promise.reject(error);
    }
  }

  function camelCase(name) {
    return name.replace(/_([a-z])/g, function (_, letter) {
      return letter.toUpperCase();
    });
  }

  // One member per command, named in camel case, sending its argument record as given
  // merged over the fixed fields (a window's label, for instance).
  function commandMembers(group, names, fixed) {
    var members = {};
    names.forEach(function (name) {
      members[camelCase(name)] = function (args) {
        return invoke('plugin:' + group + '|' + name, Object.assign({}, fixed, args));
      };
    });
    return members;
  }

  // Each core group's commands, by group name, from the host's permission catalogue.
  var COMMANDS = JSON.parse('@KV_CORE_COMMANDS@');

  // A group's commands but those with members of their own.
  function commandsBut(group, own) {
    return COMMANDS[group].filter(function (name) {
      return own.indexOf(name) < 0;
    });
  }

  var WINDOW_COMMANDS = commandsBut('window', ['get_all_windows']);
  var WEBVIEW_COMMANDS = commandsBut('webview', ['get_all_webviews', 'create_webview_window']);

  // The host opens one window, "main", and the page's webview goes by the same label.
  var CURRENT_LABEL = '@KV_MAIN_WINDOW@';

  var windowMembers = {
    getCurrentWindow: function () {
      return commandMembers('window', WINDOW_COMMANDS, { label: CURRENT_LABEL });
    },
    getAllWindows: function () {
      return invoke('@KV_COMMAND:window|get_all_windows@');
    },
  };

  var webviewMembers = {
    getCurrentWebview: function () {
      return commandMembers('webview', WEBVIEW_COMMANDS, { label: CURRENT_LABEL });
    },
    getAllWebviews: function () {
      return invoke('@KV_COMMAND:webview|get_all_webviews@');
    },
  };

  var webviewWindowMembers = {
    // A window and the webview it holds, under one label: both groups' commands.
    getCurrentWebviewWindow: function () {
      return Object.assign(webviewMembers.getCurrentWebview(), windowMembers.getCurrentWindow());
    },
    create: function (args) {
      return invoke('@KV_COMMAND:webview|create_webview_window@', args);
    },
  };

  var appMembers = Object.assign(
    {
      getName: function () { return invoke('@KV_COMMAND:app|name@'); },
      getVersion: function () { return invoke('@KV_COMMAND:app|version@'); },
      getToolkitVersion: function () { return invoke('@KV_COMMAND:app|toolkit_version@'); },
      getIdentifier: function () { return invoke('@KV_COMMAND:app|identifier@'); },
      getBundleType: function () { return invoke('@KV_COMMAND:app|bundle_type@'); },
    },
    commandMembers(
      'app',
      commandsBut('app', ['name', 'version', 'toolkit_version', 'identifier', 'bundle_type'])
    )
  );

  var eventMembers = Object.assign(
    {
      emit: function (event, payload) {
        return invoke('@KV_COMMAND:event|emit@', { event: event, payload: payload });
      },
      emitTo: function (target, event, payload) {
        return invoke('@KV_COMMAND:event|emit_to@', { target: target, event: event, payload: payload });
      },
    },
    commandMembers('event', commandsBut('event', ['emit', 'emit_to']))
  );

  // Sizes and positions in logical (scaled) or physical (device) pixels.
  function Size(kind) {
    return function (width, height) {
      this.type = kind;
      this.width = width;
      this.height = height;
    };
  }
  function Position(kind) {
    return function (x, y) {
      this.type = kind;
      this.x = x;
      this.y = y;
    };
  }
  var LogicalSize = Size('Logical');
  var PhysicalSize = Size('Physical');
  var LogicalPosition = Position('Logical');
  var PhysicalPosition = Position('Physical');
  LogicalSize.prototype.toPhysical = function (scale) {
    return new PhysicalSize(this.width * scale, this.height * scale);
  };
  PhysicalSize.prototype.toLogical = function (scale) {
    return new LogicalSize(this.width / scale, this.height / scale);
  };
  LogicalPosition.prototype.toPhysical = function (scale) {
    return new PhysicalPosition(this.x * scale, this.y * scale);
  };
  PhysicalPosition.prototype.toLogical = function (scale) {
    return new LogicalPosition(this.x / scale, this.y / scale);
  };

  window.__HOST__ = {
    app: appMembers,
    core: { invoke: invoke },
    dpi: {
      LogicalSize: LogicalSize,
      PhysicalSize: PhysicalSize,
      LogicalPosition: LogicalPosition,
      PhysicalPosition: PhysicalPosition,
    },
    event: eventMembers,
    image: commandMembers('image', COMMANDS.image),
    menu: commandMembers('menu', COMMANDS.menu),
    mocks: {
      // Route every call of core.invoke (and so of every member) to fn(key, args, options).
      mockTransport: function (fn) {
        mockedTransport = fn;
      },
      clearMocks: function () {
        mockedTransport = null;
      },
    },
    path: commandMembers('path', COMMANDS.path),
    tray: commandMembers('tray', COMMANDS.tray),
    webview: webviewMembers,
    webviewWindow: webviewWindowMembers,
    window: windowMembers,
  };
})();
