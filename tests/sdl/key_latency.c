/* Key to screen: presses keys through XTest and polls a few rows of a window with XGetImage
 * (about every 0.2 ms) until a pixel changes; prints one line per press, "press N KEY MS".
 *   zubs-key-latency WINDOW_ID PRESSES KEYSYM...   (the keys are pressed in turn)
 * libXtst is loaded at run time, so that only its runtime library is needed. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

typedef int (*FakeKey)(Display*, unsigned int, Bool, unsigned long);

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

enum { kRows = 8 };

/* Eight rows spread over the window's height, whole width, as one checksum each. */
static void sample(Display* d, Window w, int width, int height, unsigned long out[kRows]) {
  for (int i = 0; i < kRows; ++i) {
    XImage* img = XGetImage(d, w, 0, height * (i + 1) / (kRows + 1), (unsigned)width, 1, AllPlanes, ZPixmap);
    unsigned long h = 1469598103u;
    if (img) {
      for (int x = 0; x < width; ++x) h = (h ^ XGetPixel(img, x, 0)) * 1099511628211u;
      XDestroyImage(img);
    }
    out[i] = h;
  }
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: zubs-key-latency WINDOW_ID PRESSES KEYSYM...\n");
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "zubs-key-latency: cannot open the display\n");
    return 1;
  }
  void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
  FakeKey fake = xtst ? (FakeKey)dlsym(xtst, "XTestFakeKeyEvent") : NULL;
  if (!fake) {
    fprintf(stderr, "zubs-key-latency: libXtst.so.6 is not installed\n");
    return 1;
  }
  Window w = (Window)strtoul(argv[1], NULL, 0);
  const int presses = atoi(argv[2]);
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return 1;
  for (int n = 0; n < presses; ++n) {
    const char* name = argv[3 + n % (argc - 3)];
    KeyCode code = XKeysymToKeycode(d, XStringToKeysym(name));
    if (code == 0) {
      fprintf(stderr, "zubs-key-latency: no key %s\n", name);
      return 1;
    }
    unsigned long before[kRows], after[kRows];
    sample(d, w, a.width, a.height, before);
    const double t0 = now_ms();
    fake(d, code, True, 0);
    XFlush(d);
    double t1 = -1;
    while (now_ms() - t0 < 2000) {
      sample(d, w, a.width, a.height, after);
      if (memcmp(before, after, sizeof before) != 0) {
        t1 = now_ms();
        break;
      }
    }
    fake(d, code, False, 0);
    XFlush(d);
    if (t1 < 0)
      printf("press %d %s none\n", n + 1, name);
    else
      printf("press %d %s %.3f\n", n + 1, name, t1 - t0);
    fflush(stdout);
    /* Let the drawing finish before the next press. */
    struct timespec pause = {0, 400 * 1000000};
    nanosleep(&pause, NULL);
  }
  XCloseDisplay(d);
  return 0;
}
