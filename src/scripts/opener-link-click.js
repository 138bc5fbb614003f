// The opener's link-click handling: a plain main-button click on a new-window link, or a
// ctrl- or shift-click on any link, to a web, mail or phone address goes to the host's
// open_url. Clicks already cancelled (by the shell's handling, say) are left alone.
// Installed wrapped in a function.
var PROTOCOLS = ['http:', 'https:', 'mailto:', 'tel:'];

function linkOf(event) {
  var path = event.composedPath();
  for (var i = 0; i < path.length; i++) {
    var node = path[i];
    if (typeof node.nodeName === 'string' && node.nodeName.toUpperCase() === 'A') return node;
  }
  return null;
}

window.addEventListener('click', function (event) {
  if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
  var link = linkOf(event);
  if (!link || !link.href) return;
  if (link.target !== '_blank' && !event.ctrlKey && !event.shiftKey) return;
  var url;
  try {
    url = new URL(link.href);
  } catch {
    return;
  }
  if (PROTOCOLS.indexOf(url.protocol) === -1) return;
  event.preventDefault();
  // Nobody waits for the answer; a refusal must not surface as an unhandled rejection.
  try {
    Promise.resolve(window.__KV_TRANSPORT__('@KV_COMMAND:opener|open_url@', { url: url.toString() })).catch(function () {});
  } catch {
    // No transport: nothing to hand the link to.
  }
});
