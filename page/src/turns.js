// How a run of the coverage walk gives the page back to the engine between its slices.

// The pause between two slices. A slice takes well under a millisecond, and a turn of the
// event loop costs more than that in WebKit, so within TURN_EVERY_MS of the last turn the
// pause is only a microtask: input waits at most that long. Then it is a turn of the event
// loop: a scheduler task where the engine has one (Chromium), or else a message the page posts
// to itself (in WebKit a window message takes microseconds where a MessageChannel takes a
// millisecond, and a chain of zero-delay timers is held to 4 ms a turn). WebKit mostly paints
// between such turns, but not always, so a visible page watches the animation frames while
// the pauses keep coming, and only when none came for FRAME_EVERY_MS does it wait for a frame
// to be painted and go on right after it; a frame that does not come (a page the engine does
// not paint) gives way to a short timer. Without a window (node), a MessageChannel serves.
const TURN_MESSAGE = 'kv-analyser:next-turn';
const TURN_EVERY_MS = 8;
const FRAME_EVERY_MS = 50;
const FRAME_WAIT_MS = 100;
// The frames are watched until this long after the last pause.
const WATCH_MS = 200;
const turnsWaiting = [];
let turnListener = null;
let lastTurn = -Infinity;
let lastFrame = -Infinity;
let lastPause = -Infinity;
let watching = false;

function messageTurn() {
  if (turnListener === null) {
    turnListener = (event) => {
      if (event.source !== window || event.data !== TURN_MESSAGE) return;
      event.stopImmediatePropagation();
      const resolve = turnsWaiting.shift();
      if (resolve) resolve();
    };
    window.addEventListener('message', turnListener);
  }
  return new Promise((resolve) => {
    turnsWaiting.push(resolve);
    window.postMessage(TURN_MESSAGE, '*'); // to this window only: it posts to itself
  });
}

function taskTurn() {
  if (globalThis.scheduler?.yield) return globalThis.scheduler.yield();
  if (globalThis.scheduler?.postTask) return globalThis.scheduler.postTask(() => {});
  return messageTurn();
}

// Resolves after the next painted frame: the animation-frame callback runs before the paint,
// the turn it starts after it.
function afterFrame() {
  return new Promise((resolve) => {
    let settled = false;
    const go = () => {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      lastFrame = performance.now();
      resolve();
    };
    const timer = setTimeout(go, FRAME_WAIT_MS);
    requestAnimationFrame(() => taskTurn().then(go));
  });
}

// Keeps lastFrame at the last animation frame while pauses keep coming.
function watchFrames() {
  if (watching) return;
  watching = true;
  const tick = () => {
    lastFrame = performance.now();
    watching = lastFrame - lastPause < WATCH_MS;
    if (watching) requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

export function nextTurn() {
  if (typeof window === 'undefined') {
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        channel.port1.close();
        resolve();
      };
      channel.port2.postMessage(null);
    });
  }
  const now = performance.now();
  lastPause = now;
  if (!document.hidden) watchFrames();
  if (now - lastTurn < TURN_EVERY_MS) return Promise.resolve();
  lastTurn = now;
  if (!document.hidden && now - lastFrame >= FRAME_EVERY_MS) return afterFrame();
  return taskTurn();
}
