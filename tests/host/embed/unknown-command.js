// A page-side script naming a command that the permission catalogue does not list.
window.__KV_TRANSPORT__('@KV_COMMAND:opener|open_everything@', {});
