// The shell's members of the host bridge: __HOST__.shell, fixed once defined. Besides open,
// it carries the program-running members; the host grants none of their commands.
(function () {
  'use strict';
  var host = window.__HOST__;
  if (!host) return;
  var invoke = host.core.invoke;

  // A minimal listener registry for the running-program classes.
  class EventEmitter {
    constructor() {
      this.listeners = {};
    }
    on(event, listener) {
      (this.listeners[event] = this.listeners[event] || []).push(listener);
      return this;
    }
    once(event, listener) {
      var emitter = this;
      function wrapper() {
        emitter.off(event, wrapper);
        listener.apply(this, arguments);
      }
      return this.on(event, wrapper);
    }
    off(event, listener) {
      this.listeners[event] = (this.listeners[event] || []).filter(function (l) {
        return l !== listener;
      });
      return this;
    }
    removeAllListeners(event) {
      if (event === undefined) this.listeners = {};
      else delete this.listeners[event];
      return this;
    }
    emit(event) {
      var args = Array.prototype.slice.call(arguments, 1);
      var listeners = (this.listeners[event] || []).slice();
      listeners.forEach(function (listener) {
        listener.apply(null, args);
      });
      return listeners.length > 0;
    }
    listenerCount(event) {
      return (this.listeners[event] || []).length;
    }
  }

  // A program started by Command.spawn, known to the host by its process id.
  class Child {
    constructor(pid) {
      this.pid = pid;
    }
    write(data) {
      return invoke('@KV_COMMAND:shell|stdin_write@', {
        pid: this.pid,
        buffer: typeof data === 'string' ? data : Array.from(data),
      });
    }
    kill() {
      return invoke('@KV_COMMAND:shell|kill@', { cmd: 'killChild', pid: this.pid });
    }
  }

  class Command extends EventEmitter {
    constructor(program, args, options) {
      super();
      this.program = program;
      this.args = typeof args === 'string' ? [args] : args || [];
      this.options = options || {};
      this.stdout = new EventEmitter();
      this.stderr = new EventEmitter();
    }
    static create(program, args, options) {
      return new Command(program, args, options);
    }
    execute() {
      return invoke('@KV_COMMAND:shell|execute@', {
        program: this.program,
        args: this.args,
        options: this.options,
      });
    }
    spawn() {
      return invoke('@KV_COMMAND:shell|spawn@', {
        program: this.program,
        args: this.args,
        options: this.options,
      }).then(function (pid) {
        return new Child(pid);
      });
    }
  }

  Object.defineProperty(host, 'shell', {
    value: Object.freeze({
      Child: Child,
      Command: Command,
      EventEmitter: EventEmitter,
      open: function (path, program) {
        var args = { path: path };
        if (program !== undefined) args['with'] = program;
        return invoke('@KV_COMMAND:shell|open@', args).then(function () {});
      },
    }),
    writable: false,
    enumerable: false,
    configurable: false,
  });
})();
