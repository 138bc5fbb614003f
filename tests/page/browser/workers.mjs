import { shutGate, releaseGate } from "./gate.mjs";

// An init script that watches the page's workers: every worker made is recorded with the
// messages it answers and the errors it raises. With `off` the engine has no workers at all;
// while `shut` is set, each answer reaches the page only when the test lets it go
// (releaseAnswers), however soon the worker sent it.
export function watchWorkers({ off = false } = {}) {
  const seen = { made: 0, answers: [], errors: [], shut: false, held: [] };
  window.__workers = seen;
  if (off) {
    delete window.Worker;
    return;
  }
  const Native = window.Worker;
  window.Worker = class extends Native {
    constructor(...args) {
      super(...args);
      seen.made++;
      this.addEventListener("message", (e) => seen.answers.push(e.data.text));
      this.addEventListener("error", (e) => seen.errors.push(String(e.message)));
    }

    get onmessage() {
      return super.onmessage;
    }

    set onmessage(handler) {
      super.onmessage = (e) => (seen.shut ? seen.held.push(() => handler.call(this, e)) : handler.call(this, e));
    }
  };
}

// What the page's workers did: { made, answers, errors }.
export const workersSeen = (page) => page.evaluate(() => {
  const { made, answers, errors } = window.__workers;
  return { made, answers, errors };
});

// From now on the workers' answers wait for releaseAnswers.
export const holdAnswers = (page) => shutGate(page, "__workers");

// Lets every held answer reach the page, and later ones at once.
export const releaseAnswers = (page) => releaseGate(page, "__workers");
