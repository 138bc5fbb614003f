/* Reads a window's icons (_NET_WM_ICON): prints each one's size, one "WxH" a line, and
 * writes the first as RGBA bytes, rows top to bottom, to OUT-FILE.
 * Usage: xicon WINDOW-ID OUT-FILE */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: xicon WINDOW-ID OUT-FILE\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "xicon: cannot open display\n");
    return 1;
  }
  Atom type;
  int format;
  unsigned long count, left;
  unsigned char* data = NULL;
  Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  if (XGetWindowProperty(display, (Window)strtoul(argv[1], NULL, 0), icon, 0, 1 << 26, False,
                         XA_CARDINAL, &type, &format, &count, &left, &data) != Success ||
      format != 32) {
    fprintf(stderr, "xicon: the window has no icon\n");
    return 1;
  }
  /* Format-32 properties arrive as longs, each holding one ARGB pixel. */
  const unsigned long* cells = (const unsigned long*)data;
  FILE* out = fopen(argv[2], "wb");
  for (unsigned long at = 0, image = 0; at + 2 <= count; ++image) {
    unsigned long width = cells[at], height = cells[at + 1];
    printf("%lux%lu\n", width, height);
    for (unsigned long i = 0; image == 0 && out && i < width * height && at + 2 + i < count; ++i) {
      unsigned long argb = cells[at + 2 + i];
      unsigned char rgba[4] = {(argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff,
                               (argb >> 24) & 0xff};
      fwrite(rgba, 1, 4, out);
    }
    at += 2 + width * height;
  }
  if (out) fclose(out);
  XFree(data);
  XCloseDisplay(display);
  return 0;
}
