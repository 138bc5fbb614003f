// A gate that an init script sets up in the page as window[name] = { shut, held, ... }: while
// it is shut, what the page would go on with waits in `held`, as functions to call.

export const shutGate = (page, name) => page.evaluate((n) => (window[n].shut = true), name);

// Later arrivals pass at once; those held so far stay held.
export const openGate = (page, name) => page.evaluate((n) => (window[n].shut = false), name);

// Opens the gate and lets everything held go on, in the order it came.
export const releaseGate = (page, name) =>
  page.evaluate((n) => {
    const gate = window[n];
    gate.shut = false;
    for (const go of gate.held.splice(0)) go();
  }, name);
