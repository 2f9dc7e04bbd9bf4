#!/usr/bin/env python3
"""cpu_share.py PID[,PID...] SECONDS[,SECONDS...]: the share of one core that each PID's threads
used from now until each of SECONDS, in %.

Each thread's time on a CPU comes from /proc/PID/task/TID/schedstat (nanoseconds, unlike the
10 ms ticks of /proc/PID/stat). Threads come and go (the audio thread does, with the sound
device), so the threads are read every 20 ms and each one's last figure is kept.

Prints one line per SECONDS (in the order given), each the PIDs' shares in the order given:
`cpu_share.py 123,456 2,4.5` gives the program 123 and its X server 456 over the first 2 s
and over 4.5 s, both measured from the same start."""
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
    pids = [int(p) for p in sys.argv[1].split(",")]
    marks = sorted((float(s), i) for i, s in enumerate(sys.argv[2].split(",")))
    start = {pid: threads(pid) for pid in pids}
    last = {pid: dict(start[pid]) for pid in pids}
    lines = [None] * len(marks)
    t0 = time.monotonic()
    for seconds, index in marks:
        while time.monotonic() - t0 < seconds:
            time.sleep(max(0.0, min(0.02, seconds - (time.monotonic() - t0))))
            for pid in pids:
                last[pid].update(threads(pid))
        elapsed = time.monotonic() - t0
        shares = []
        for pid in pids:
            used = sum(ns - start[pid].get(tid, 0) for tid, ns in last[pid].items())
            shares.append("%.3f" % (used / 1e9 / elapsed * 100))
        lines[index] = " ".join(shares)
    print("\n".join(lines))


if __name__ == "__main__":
    main()
