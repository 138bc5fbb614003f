// The page's ways out: openExternal asks the desktop host to open an address in the
// default browser and falls back on the browser's own means; the click routing sends
// clicks on the maker's links through it.

export const KORVATEK_DOMAIN = "korvatek.com";
export const KORVATEK_URL = "https://" + KORVATEK_DOMAIN;

// The word mark: the domain in capitals, in three parts (first and last white).
export const WORD_MARK = (() => {
  const upper = KORVATEK_DOMAIN.toUpperCase();
  const dot = upper.indexOf(".");
  return [upper.slice(0, 5), upper.slice(5, dot), upper.slice(dot)];
})();

// Carried by the one-shot fallback link so that the click routing lets it pass; otherwise
// its click would come straight back into openExternal.
export const FALLBACK_ATTR = "data-kv-fallback";

// Exactly one bridge call is made: the first member that exists. A failed call is
// swallowed and the browser fallback follows; the other members are not tried.
export async function openExternal(url) {
  if (!url) return;
  try {
    const host = window.__HOST__;
    if (host && host.opener && typeof host.opener.openUrl === "function") {
      await host.opener.openUrl(url);
      return;
    }
    if (host && host.core && typeof host.core.invoke === "function") {
      await host.core.invoke("plugin:opener|open_url", { url });
      return;
    }
    if (host && host.shell && typeof host.shell.open === "function") {
      await host.shell.open(url);
      return;
    }
  } catch {
    // Refused or failed: fall through to the browser's own means.
  }
  openInBrowser(url);
}

// A temporary new-window link, clicked once; a new window if even that throws.
export function openInBrowser(url) {
  try {
    const a = document.createElement("a");
    a.href = url;
    a.target = "_blank";
    a.rel = "noopener noreferrer";
    a.setAttribute(FALLBACK_ATTR, "");
    document.body.appendChild(a);
    try {
      a.click();
    } finally {
      a.remove();
    }
  } catch {
    try {
      window.open(url, "_blank", "noopener,noreferrer");
    } catch {
      // Nothing is left to try; the page reports no link failures.
    }
  }
}

// Capture-phase handler: a click on a link (href beginning with http) or a data-external
// element whose address holds the maker's domain is opened through openExternal.
export function routeExternalClick(event) {
  const target = event.target;
  if (!(target instanceof Element)) return;
  const el = target.closest('a[href^="http"], [data-external]');
  if (!el || el.hasAttribute(FALLBACK_ATTR)) return;
  const address = el.getAttribute("href") || el.getAttribute("data-external");
  if (!address || !address.includes(KORVATEK_DOMAIN)) return;
  event.preventDefault();
  openExternal(address);
}

// Installs the routing on the document; returns the function that removes it.
export function installLinkRouting() {
  document.addEventListener("click", routeExternalClick, true);
  return () => document.removeEventListener("click", routeExternalClick, true);
}
