#!/usr/bin/env python3
"""cpu_share.py PID SECONDS: the share of one core that PID's threads used over SECONDS, in %.

Each thread's time on a CPU comes from /proc/PID/task/TID/schedstat (nanoseconds, unlike the
10 ms ticks of /proc/PID/stat). Threads come and go (the audio thread does, with the sound
device), so the threads are read every 20 ms and each one's last figure is kept."""
import os
import sys
import time


def threads(pid):
    out = {}
    try:
        for tid in os.listdir("/proc/%d/task" % pid):
            try:
                with open("/proc/%d/task/%s/schedstat" % (pid, tid)) as f:
                    out[tid] = int(f.read().split()[0])
            except (OSError, ValueError, IndexError):
                pass
    except OSError:
        pass
    return out


def main():
    pid, seconds = int(sys.argv[1]), float(sys.argv[2])
    start = threads(pid)
    last = dict(start)
    t0 = time.monotonic()
    while time.monotonic() - t0 < seconds:
        time.sleep(0.02)
        last.update(threads(pid))
    used = sum(ns - start.get(tid, 0) for tid, ns in last.items())
    print("%.3f" % (used / 1e9 / (time.monotonic() - t0) * 100))


if __name__ == "__main__":
    main()
