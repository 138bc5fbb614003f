// The shell's link-click handling: a click on a web, mail or phone link that opens a new
// window is handed to the host's default handler instead. Installed wrapped in a function.
var SCHEMES = ['http://', 'https://', 'mailto:', 'tel:'];

function send(href) {
  // Nobody waits for the answer; a refusal must not surface as an unhandled rejection.
  try {
    Promise.resolve(window.__KV_TRANSPORT__('@KV_COMMAND:shell|open@', { path: href })).catch(function () {});
  } catch {
    // No transport: nothing to hand the link to.
  }
}

function onClick(event) {
  for (var element = event.target; element; element = element.parentElement) {
    if (!(element instanceof Element) || !element.matches('a')) continue;
    var href = element.href;
    var opensWeb = SCHEMES.some(function (scheme) {
      return typeof href === 'string' && href.startsWith(scheme);
    });
    if (href && opensWeb && element.target === '_blank') {
      send(href);
      event.preventDefault();
    }
    return;
  }
}

function attach() {
  if (document.body) document.body.addEventListener('click', onClick);
}

if (document.readyState === 'interactive' || document.readyState === 'complete') {
  attach();
} else {
  window.addEventListener('DOMContentLoaded', attach, true);
}
