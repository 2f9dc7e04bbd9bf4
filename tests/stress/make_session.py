#!/usr/bin/env python3
"""Writes a zubs-replay script of a long session: the opening screens, sound on, then round
after round of every activity in a new order each time, a child's keys at a child's pace
(letters, Space and Enter, digits, keys held on auto-repeat, Ctrl+S now and then), Escape back
to the menu, and at the end the quit question answered Y.

    make_session.py [--minutes N] [--seed S] > session.script

Keys are spaced so that the fifteen-key buffer never overflows: every key the script presses
is answered, in order, so the session follows its plan without looking at the screen.
"""
import argparse
import random

parser = argparse.ArgumentParser()
parser.add_argument("--minutes", type=float, default=60)
parser.add_argument("--seed", type=int, default=1)
args = parser.parse_args()
rnd = random.Random(args.seed)

# Space presses from the menu's first place to each activity (MenuChoice 1..8); from the first
# place itself Space goes all the way round, since an Enter on the menu's first pass would
# start the activity played before.
SPACES = {1: 8, 2: 4, 3: 1, 4: 5, 5: 6, 6: 2, 7: 3, 8: 7}
CTRL_S = ["ctrl+s", "ctrl+shift+s"]

out = []
clock = 0.0


def wait(seconds):
    global clock
    out.append(f"wait {seconds:.3f}")
    clock += seconds


def key(*names):
    out.append("key " + " ".join(names))


out.append(f"# {args.minutes:g} minutes of every activity (make_session.py --minutes {args.minutes:g} --seed {args.seed})")
out.append("# replay-exit: 0")
key("Enter")
wait(0.5)
key("Enter")
wait(1)
out.append("type y")  # answered after the title tune, typed ahead
key("Enter")
wait(22)
end = args.minutes * 60
rounds = 0
while clock < end:
    order = list(range(1, 9))
    rnd.shuffle(order)
    for choice in order:
        key(*(["Space"] * SPACES[choice]), "Enter")
        wait(1.5)
        round_end = clock + rnd.uniform(20, 150)
        while clock < round_end:
            kind = rnd.random()
            if kind < 0.55:
                key(rnd.choice("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"))
            elif kind < 0.75:
                key(rnd.choice(["Space", "Enter", "Space", "Space"]))
            elif kind < 0.82:
                key(rnd.choice("0123456789"))
            elif kind < 0.88:
                key(rnd.choice(["F1", "F5", "F10", "Up", "Tab", "Backspace"]))
            elif kind < 0.94:
                # A burst of Ctrl+S: none of it reaches the buffer.
                key(*[rnd.choice(CTRL_S) for _ in range(rnd.randint(2, 12))])
            else:
                # A letter held down: the first press and a few typematic repeats, fewer than
                # the buffer holds.
                k = rnd.choice("abcdefghijklmnopqrstuvwxyz")
                key(k)
                wait(0.66)
                repeats = rnd.randint(3, 10)
                for _ in range(repeats):
                    key(k)
                    wait(0.04)
                # Each may be a wrong answer with its pause: let them all be answered.
                wait(4.5 * repeats)
            # Time for the answer's tune, pause or jet flight before the next key.
            wait(rnd.uniform(4.5, 12))
        key("Escape")
        wait(7)
        rounds += 1
        if clock >= end:
            break
key("Escape")
wait(1)
out.append("type y")
key("Enter")
wait(1)
out.append(f"# {rounds} rounds")
print("\n".join(out))
