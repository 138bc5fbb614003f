/* Kills each WebKit web content process that appears below the process <root>, the moment
 * it is seen, until <count> are killed or <root> has ended: a replacement process dies
 * within milliseconds of its start, before it has reported itself to the host. */
#include <dirent.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The parent of `pid`, and its short name into `name` (16 bytes), or -1. */
static int parent_of(int pid, char* name) {
  char path[64], text[512];
  snprintf(path, sizeof path, "/proc/%d/stat", pid);
  FILE* file = fopen(path, "r");
  if (!file) return -1;
  const size_t size = fread(text, 1, sizeof text - 1, file);
  fclose(file);
  text[size] = 0;
  char *open = strchr(text, '('), *close = strrchr(text, ')');
  int parent;
  if (!open || !close || close - open > 16 || sscanf(close + 2, "%*c %d", &parent) != 1) return -1;
  memcpy(name, open + 1, (size_t)(close - open - 1));
  name[close - open - 1] = 0;
  return parent;
}

static int descends_from(int pid, int root) {
  char name[17];
  for (int depth = 0; depth < 8 && pid > 1; depth++) {
    if (pid == root) return 1;
    pid = parent_of(pid, name);
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const int root = atoi(argv[1]), count = atoi(argv[2]);
  int killed[64], done = 0;
  while (done < count && done < 64 && kill(root, 0) == 0) {
    DIR* proc = opendir("/proc");
    if (!proc) return 1;
    for (struct dirent* entry; (entry = readdir(proc)) && done < count;) {
      const int pid = atoi(entry->d_name);
      char name[17];
      if (pid <= 0 || parent_of(pid, name) < 0 || strcmp(name, "WebKitWebProces") != 0) continue;
      int seen = 0;
      for (int i = 0; i < done; i++) seen |= killed[i] == pid;
      if (seen || !descends_from(pid, root)) continue;
      kill(pid, SIGKILL);
      killed[done++] = pid;
      printf("%d\n", pid);
      fflush(stdout);
    }
    closedir(proc);
  }
  return 0;
}
