/* Loaded with LD_PRELOAD into kv-analyser and every process it starts: ends WebKit's web
 * content process as soon as it starts, as a broken WebKit installation would, and leaves
 * every other process alone. With KV_CRASH_WHEN naming a file, only the content processes
 * that start once that file exists end so. */
#define _GNU_SOURCE
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

__attribute__((constructor)) static void end_web_process(void) {
  if (strcmp(program_invocation_short_name, "WebKitWebProcess") != 0) return;
  const char* when = getenv("KV_CRASH_WHEN");
  if (!when || access(when, F_OK) == 0) abort();
}
