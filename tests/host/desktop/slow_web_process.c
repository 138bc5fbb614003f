/* Loaded with LD_PRELOAD into kv-analyser and every process it starts: holds WebKit's web
 * content process for a few seconds as it starts, so the window stays in its start-up for
 * as long as a test needs, and leaves every other process alone. */
#define _GNU_SOURCE
#include <errno.h>
#include <string.h>
#include <unistd.h>

__attribute__((constructor)) static void hold_web_process(void) {
  if (strcmp(program_invocation_short_name, "WebKitWebProcess") == 0) sleep(4);
}
