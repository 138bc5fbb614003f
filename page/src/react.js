// What the page's components use of React and ReactDOM, which the page's vendor scripts
// define as globals.
export const { createContext, memo, useCallback, useContext, useEffect, useLayoutEffect, useMemo, useRef, useState } = React;
export const { createRoot, flushSync } = ReactDOM;
