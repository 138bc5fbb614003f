// Callbacks for components that render again only when their props change.
import { useCallback, useLayoutEffect, useRef } from "./react.js";

// A function that keeps its identity from render to render and calls the `fn` of the latest
// render, so that passing it on changes no prop.
export function useStableCallback(fn) {
  const latest = useRef(fn);
  useLayoutEffect(() => {
    latest.current = fn;
  });
  return useCallback((...args) => latest.current(...args), []);
}
