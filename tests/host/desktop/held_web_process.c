/* Loaded with LD_PRELOAD into kv-analyser and every process it starts: holds WebKit's web
 * content process as it starts, so the window stays in its start-up until the test lets it
 * go, and leaves every other process alone. Once held, the process makes the file named by
 * KV_HELD_REACHED; it goes on when the file named by KV_HELD_RELEASE exists, or ends when
 * the process that started it has gone. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

__attribute__((constructor)) static void hold_web_process(void) {
  if (strcmp(program_invocation_short_name, "WebKitWebProcess") != 0) return;
  const char* reached = getenv("KV_HELD_REACHED");
  const char* release = getenv("KV_HELD_RELEASE");
  if (!reached || !release) return;
  const pid_t parent = getppid();
  const int made = open(reached, O_WRONLY | O_CREAT, 0600);
  if (made >= 0) close(made);
  const struct timespec pause = {0, 10 * 1000 * 1000};
  while (access(release, F_OK) != 0) {
    if (getppid() != parent) _exit(0);
    nanosleep(&pause, NULL);
  }
}
