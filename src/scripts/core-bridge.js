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

  var WINDOW_COMMANDS = [
    'activity_name', 'available_monitors', 'center', 'close', 'create', 'current_monitor',
    'cursor_position', 'destroy', 'hide', 'inner_position', 'inner_size',
    'internal_toggle_maximize', 'is_always_on_top', 'is_closable', 'is_decorated', 'is_enabled',
    'is_focused', 'is_fullscreen', 'is_maximizable', 'is_maximized', 'is_minimizable',
    'is_minimized', 'is_resizable', 'is_visible', 'maximize', 'minimize', 'monitor_from_point',
    'outer_position', 'outer_size', 'primary_monitor', 'request_user_attention', 'scale_factor',
    'scene_identifier', 'set_always_on_bottom', 'set_always_on_top', 'set_background_color',
    'set_badge_count', 'set_badge_label', 'set_closable', 'set_content_protected',
    'set_cursor_grab', 'set_cursor_icon', 'set_cursor_position', 'set_cursor_visible',
    'set_decorations', 'set_effects', 'set_enabled', 'set_focus', 'set_focusable',
    'set_fullscreen', 'set_icon', 'set_ignore_cursor_events', 'set_max_size', 'set_maximizable',
    'set_min_size', 'set_minimizable', 'set_overlay_icon', 'set_position', 'set_progress_bar',
    'set_resizable', 'set_shadow', 'set_simple_fullscreen', 'set_size', 'set_size_constraints',
    'set_skip_taskbar', 'set_theme', 'set_title', 'set_title_bar_style',
    'set_visible_on_all_workspaces', 'show', 'start_dragging', 'start_resize_dragging', 'theme',
    'title', 'toggle_maximize', 'unmaximize', 'unminimize',
  ];

  var WEBVIEW_COMMANDS = [
    'clear_all_browsing_data', 'create_webview', 'internal_toggle_devtools', 'print', 'reparent',
    'set_webview_auto_resize', 'set_webview_background_color', 'set_webview_focus',
    'set_webview_position', 'set_webview_size', 'set_webview_zoom', 'webview_close',
    'webview_hide', 'webview_position', 'webview_show', 'webview_size',
  ];

  // The label of the window this page lives in; the host's transport may name it.
  function currentLabel() {
    var transport = window.__KV_TRANSPORT__;
    return (transport && typeof transport.label === 'string' && transport.label) || 'main';
  }

  var windowMembers = {
    getCurrentWindow: function () {
      return commandMembers('window', WINDOW_COMMANDS, { label: currentLabel() });
    },
    getAllWindows: function () {
      return invoke('plugin:window|get_all_windows');
    },
  };

  var webviewMembers = {
    getCurrentWebview: function () {
      return commandMembers('webview', WEBVIEW_COMMANDS, { label: currentLabel() });
    },
    getAllWebviews: function () {
      return invoke('plugin:webview|get_all_webviews');
    },
  };

  var webviewWindowMembers = {
    // A window and the webview it holds, under one label: both groups' commands.
    getCurrentWebviewWindow: function () {
      return Object.assign(webviewMembers.getCurrentWebview(), windowMembers.getCurrentWindow());
    },
    create: function (args) {
      return invoke('plugin:webview|create_webview_window', args);
    },
  };

  var appMembers = Object.assign(
    {
      getName: function () { return invoke('plugin:app|name'); },
      getVersion: function () { return invoke('plugin:app|version'); },
      getToolkitVersion: function () { return invoke('plugin:app|toolkit_version'); },
      getIdentifier: function () { return invoke('plugin:app|identifier'); },
      getBundleType: function () { return invoke('plugin:app|bundle_type'); },
    },
    commandMembers('app', [
      'app_hide', 'app_show', 'default_window_icon', 'fetch_data_store_identifiers',
      'register_listener', 'remove_data_store', 'remove_listener', 'set_app_theme',
      'set_dock_visibility', 'supports_multiple_windows',
    ])
  );

  var eventMembers = Object.assign(
    {
      emit: function (event, payload) {
        return invoke('plugin:event|emit', { event: event, payload: payload });
      },
      emitTo: function (target, event, payload) {
        return invoke('plugin:event|emit_to', { target: target, event: event, payload: payload });
      },
    },
    commandMembers('event', ['listen', 'unlisten'])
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
    image: commandMembers('image', ['new', 'from_bytes', 'from_path', 'rgba', 'size']),
    menu: commandMembers('menu', [
      'append', 'create_default', 'get', 'insert', 'is_checked', 'is_enabled', 'items', 'new',
      'popup', 'prepend', 'remove', 'remove_at', 'set_accelerator', 'set_as_app_menu',
      'set_as_help_menu_for_nsapp', 'set_as_window_menu', 'set_as_windows_menu_for_nsapp',
      'set_checked', 'set_enabled', 'set_icon', 'set_text', 'text',
    ]),
    mocks: {
      // Route every call of core.invoke (and so of every member) to fn(key, args, options).
      mockTransport: function (fn) {
        mockedTransport = fn;
      },
      clearMocks: function () {
        mockedTransport = null;
      },
    },
    path: commandMembers('path', [
      'basename', 'dirname', 'extname', 'is_absolute', 'join', 'normalize', 'resolve',
      'resolve_directory',
    ]),
    tray: commandMembers('tray', [
      'get_by_id', 'new', 'remove_by_id', 'set_icon', 'set_icon_as_template',
      'set_icon_with_as_template', 'set_menu', 'set_show_menu_on_left_click', 'set_temp_dir_path',
      'set_title', 'set_tooltip', 'set_visible',
    ]),
    webview: webviewMembers,
    webviewWindow: webviewWindowMembers,
    window: windowMembers,
  };
})();
