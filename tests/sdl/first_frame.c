/* Launch to first frame, for any program: starts the command and polls the X server (about
 * every millisecond) until a mapped top-level window at least 200 x 150 shows a pixel that
 * is not black; prints "pid PID" at once and "first-frame MS" then, and leaves the program
 * running. Meant for a private X server where nothing else has windows.
 *   zubs-first-frame TIMEOUT_MS COMMAND [ARG...] */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int ignore_errors(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;
}

/* True when some window under parent (two levels down: a window manager's frame) shows a
 * lit pixel on one of five rows across it. */
static int lit(Display* d, Window parent, int depth) {
  Window root, up, *kids = NULL;
  unsigned int n = 0;
  if (!XQueryTree(d, parent, &root, &up, &kids, &n)) return 0;
  int found = 0;
  for (unsigned int i = 0; i < n && !found; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, kids[i], &a) || a.map_state != IsViewable || a.class != InputOutput)
      continue;
    if (a.width >= 200 && a.height >= 150) {
      for (int r = 1; r <= 5 && !found; ++r) {
        XImage* img = XGetImage(d, kids[i], 0, a.height * r / 6, (unsigned)a.width, 1, AllPlanes, ZPixmap);
        if (!img) continue;
        for (int x = 0; x < a.width && !found; ++x) found = XGetPixel(img, x, 0) != 0;
        XDestroyImage(img);
      }
    }
    if (!found && depth > 0) found = lit(d, kids[i], depth - 1);
  }
  if (kids) XFree(kids);
  return found;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: zubs-first-frame TIMEOUT_MS COMMAND [ARG...]\n");
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "zubs-first-frame: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(ignore_errors);
  const double timeout = atof(argv[1]);
  const double t0 = now_ms();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[2], argv + 2);
    perror("zubs-first-frame: exec");
    _exit(127);
  }
  printf("pid %d\n", (int)pid);
  fflush(stdout);
  while (now_ms() - t0 < timeout) {
    if (lit(d, DefaultRootWindow(d), 1)) {
      printf("first-frame %.1f\n", now_ms() - t0);
      return 0;
    }
    struct timespec pause = {0, 1000000};
    nanosleep(&pause, NULL);
  }
  printf("first-frame none\n");
  return 1;
}
