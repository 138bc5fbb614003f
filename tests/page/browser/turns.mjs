import { openGate, releaseGate } from "./gate.mjs";

// The test's hold on a run's turns. Between two slices a run yields to the event loop; in
// Chromium each such turn is a scheduler.yield() (a few slices may go between two turns on
// microtasks alone). watchTurns, an init script, counts those turns and, while the gate is
// shut, keeps each one waiting until the test lets the turns go: a run is then held after its
// first slice for as long as the test needs, whatever the speed of the walk. A visible page
// also waits for painted frames, with a timer in case none comes; while the gate is shut the
// page is told it is hidden, so that its turns are the held ones alone.
export function watchTurns(shut) {
  const native = globalThis.scheduler?.yield?.bind(globalThis.scheduler);
  const turns = { shut, taken: 0, held: [] };
  const pass = () => (native ? native() : new Promise((resolve) => setTimeout(resolve, 0)));
  globalThis.scheduler = globalThis.scheduler || {};
  globalThis.scheduler.yield = () => {
    turns.taken++;
    return turns.shut ? new Promise((resolve) => turns.held.push(resolve)) : pass();
  };
  const hidden = Object.getOwnPropertyDescriptor(Document.prototype, "hidden");
  Object.defineProperty(Document.prototype, "hidden", {
    configurable: true,
    get() {
      return turns.shut || hidden.get.call(this);
    },
  });
  window.__turns = turns;
}

// Resolves once `count` turns are held at the shut gate.
export const turnsHeld = (page, count = 1) => page.waitForFunction((n) => window.__turns.held.length >= n, count);

// Resolves once the page has taken `count` turns since it opened.
export const turnsTaken = (page, count) => page.waitForFunction((n) => window.__turns.taken >= n, count);

// Opens the gate: later turns pass at once, and those held so far stay held.
export const openTurns = (page) => openGate(page, "__turns");

// Opens the gate and lets every held turn go on.
export const releaseTurns = (page) => releaseGate(page, "__turns");
