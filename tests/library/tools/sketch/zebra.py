# The Zebra's steps: the outline and its fills, then stripes cut to the white of a page dump of
# that outline (zubs-render "picture 26" then "dump"). zebra_regen.sh BUILD runs both passes.
# Run: python3 zebra.py outline | python3 zebra.py DUMP, each printing the body (--write: into the file).
import sys, math, os
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_sketch import *
HERE = os.path.dirname(os.path.abspath(__file__))
g = Gen()
O = 7  # outline slot
args = [a for a in sys.argv[1:] if a != "--write"]
PHASE_OUTLINE = args[:1] == ["outline"]
DUMP = None if PHASE_OUTLINE else args[0]
def finish():
    if "--write" in sys.argv:
        splice(os.path.join(HERE, "../../../../src/library/picture_zebra.cpp"), g.body())
    else:
        g.dump()

def arc(p0, p1, p2, aspect=1.0, comment=None, radius=None):
    cx, cy, r, s, e = arc3(p0, p1, p2, aspect)
    r = radius if radius is not None else int(round(r))
    g.circle(cx, cy, r, O, s, e, aspect, comment=comment)
    return cx, cy, r

def path(points):
    moves, (px, py) = "", points[0]
    for x, y in points[1:]:
        moves += f"M{x - px:+d},{y - py:+d}"
        px, py = x, y
    return moves

def line(points, comment=None, colour=None):
    g.draw(path(points), start=points[0], colour=colour, comment=comment)

# ---- outline ----
g.draw("", start=(42, 52), colour=O, comment="The outline in light grey, from the throat round the jaw and the muzzle.")
arc((42, 52), (37, 59), (29, 62), 1.4)
g.circle(25, 55, 7.5, O, 1.9, 5.2, 1.2)
line([(22, 47), (24, 36), (28, 24)], comment="The face, the two ears and the top of the head.")
arc((28, 24), (27, 17), (30, 12), 1.4)
line([(30, 12), (37, 23)])
arc((33, 16), (38, 12), (45, 21), 1.4)
line([(28, 24), (45, 21)])
mane = arc((43, 17), (60, 19), (78, 36), 1.0, comment="The mane and the back of the neck.")
arc((78, 36), (82, 48), (82, 66), 1.4)
arc((45, 21), (65, 34), (82, 66), 1.0, radius=60)
line([(82, 66), (81, 78), (79, 90), (49, 90)], comment="The neck, the shoulder and the chest.")
line([(47, 77), (55, 81), (66, 90)])
line([(49, 90), (46, 72), (42, 52)])
g.circle(33, 35, 1, O, None, None, 1.0, comment="The eye, its lid, the nostril and the mouth.")
g.circle(33, 36, 4, O, 0.4, 2.7, 1.4)
g.circle(22, 52, 2, O, 0.0, 3.5, 1.0)
line([(19, 59), (26, 60)])
g.fill(57, 87, 15, O, comment="The white: chest, neck and head, mane, the near ear, the far ear.")
g.fill(57, 77, 15, O)
g.fill(57, 27, 15, O)
g.fill(34, 19, 15, O)
g.fill(35, 15, 15, O)

if PHASE_OUTLINE:
    finish(); sys.exit()

# ---- stripes ----
rows = open(DUMP).read().split()
def px(x, y): return rows[50 + y][110 + x]
def white(x, y): return px(x, y) == 'f'

def raster(x0, y0, x1, y1):
    if x1 < x0: x0, y0, x1, y1 = x1, y1, x0, y0
    dx, dy = x1 - x0, y1 - y0
    s = 1 if dy >= 0 else -1
    out = []
    if abs(dy) < dx:
        for i in range(dx + 1): out.append((x0 + i, y0 + s * math.floor(i * abs(dy) / dx + 0.75)))
    elif dy != 0:
        for j in range(abs(dy) + 1): out.append((x0 + math.floor(j * dx / abs(dy) + 0.75), y0 + s * j))
    else:
        out.append((x0, y0))
    return out

def label(seed):
    seen, todo = set(), [seed]
    while todo:
        x, y = todo.pop()
        if (x, y) in seen or not white(x, y): continue
        seen.add((x, y))
        todo += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
    return seen
BODY = label((57, 77)) | label((57, 87))
MANE = label((57, 27))
EARS = label((34, 19)) | label((35, 15))
FILL_POINTS = [(57, 87), (57, 77), (57, 27), (34, 19), (35, 15)]
def clear_of_fills(x, y): return all(abs(x - fx) > 1 or abs(y - fy) > 1 for fx, fy in FILL_POINTS)

def clipped_runs(a, b, ok):
    """The runs of the line a-b whose pixels are all white and pass ok, as end points; each
    run is redrawn between its ends, so it is shrunk until that redraw stays inside too."""
    good = lambda p: white(*p) and ok(*p) and clear_of_fills(*p)
    runs, cur = [], []
    for p in raster(*a, *b):
        if good(p): cur.append(p)
        else:
            if cur: runs.append(cur)
            cur = []
    if cur: runs.append(cur)
    out = []
    for run in runs:
        while len(run) >= 2:
            if all(good(p) for p in raster(*run[0], *run[-1])):
                out.append((run[0], run[-1])); break
            run = run[1:-1]
    return out

strokes = []   # list of lists of (a, b) per draw string
def stripe_string(lines, ok=lambda x, y: True, min_len=2):
    segs = []
    for a, b in lines:
        for c in clipped_runs(a, b, ok):
            if abs(c[1][0]-c[0][0]) + abs(c[1][1]-c[0][1]) >= min_len: segs.append(c)
    if segs: strokes.append(segs)

def neck(x, y):   # behind the line from the throat to the back of the ears
    return (x - 42) * (21 - 52) - (y - 52) * (46 - 42) < 0
def face(x, y): return not neck(x, y) and math.hypot(x - 33, y - 35.5) > 4.5 and math.hypot(x - 22, y - 52) > 2.5

def eye_clear(x, y): return math.hypot(x - 33, y - 35) > 5 and math.hypot(x - 22, y - 52) > 3

# Neck and cheek stripes: bands fanning out from a point beyond the throat, across the neck
# from the throat to the mane; each band is a bundle of strokes.
PIV = (13, 85)
def ray(deg, r0, r1):
    t = math.radians(deg)
    return ((round(PIV[0] + r0 * math.cos(t)), round(PIV[1] - r0 * math.sin(t))),
            (round(PIV[0] + r1 * math.cos(t)), round(PIV[1] - r1 * math.sin(t))))
def band(deg, width, ok, r0=20, r1=110):
    """A solid band along the ray at deg: strokes one pixel apart (down, or right when the
    ray is steep), all cut to the same stretch so that they step together."""
    (ax, ay), (bx, by) = ray(deg, r0, r1)
    steep = abs(by - ay) > abs(bx - ax)
    offs = [(0, k) if not steep else (k, 0) for k in range(width)]
    pts = raster(ax, ay, bx, by)
    good = lambda p: white(*p) and ok(*p) and clear_of_fills(*p)
    inside = [all(good((x + ox, y + oy)) for ox, oy in offs) for x, y in pts]
    runs, cur = [], []
    for p, g_ in zip(pts, inside):
        if g_: cur.append(p)
        elif cur: runs.append(cur); cur = []
    if cur: runs.append(cur)
    lines = []
    for run in runs:
        while len(run) >= 6:
            (x0, y0), (x1, y1) = run[0], run[-1]
            if all(good((x + ox, y + oy)) for ox, oy in offs for x, y in raster(x0, y0, x1, y1)):
                lines += [((x0 + ox, y0 + oy), (x1 + ox, y1 + oy)) for ox, oy in offs]
                break
            run = run[1:-1]
    if lines: strokes.append(lines)

for k in range(0, 9):
    band(-4 + k * 7.6, 4, lambda x, y: (x, y) in BODY and eye_clear(x, y) and x > 29)
# The forehead: thin bands from the face back to the ears.
for y0 in (27, 31):
    stripe_string([((24, y0), (48, y0 - 6)), ((24, y0 + 1), (48, y0 - 5))], lambda x, y: (x, y) in BODY and eye_clear(x, y) and x > 27)
# The nose: thin bands across it.
for y0 in (38, 43, 48):
    stripe_string([((20, y0 - 2), (36, y0 + 2)), ((20, y0 - 1), (36, y0 + 3))], lambda x, y: eye_clear(x, y) and x < 31)
# The muzzle, dark at the nose.
stripe_string([((15, y), (27 - abs(y - 56) // 2, y)) for y in range(54, 64)], lambda x, y: x < 26 and eye_clear(x, y))

# Mane: short strokes across the band, radial from the mane's centre.
cx, cy, r = mane
mane_lines = []
for t in range(0, 14):
    ang = math.radians(104 - t * 8)
    a = (round(cx + (r + 6) * math.cos(ang)), round(cy - (r + 6) * math.sin(ang)))
    b = (round(cx + (r - 16) * math.cos(ang)), round(cy - (r - 16) * math.sin(ang)))
    mane_lines.append((a, b))
in_mane = lambda x, y: (x, y) in MANE
stripe_string(mane_lines[:7], in_mane)
stripe_string(mane_lines[7:], in_mane)
# The tips of the ears.
stripe_string([((26, y), (34, y)) for y in (14, 15)] + [((35, y), (43, y)) for y in (13, 14)], lambda x, y: (x, y) in EARS)
print(len(strokes), "stripe strings", file=sys.stderr)
first = True
for segs in strokes:
    moves = ""
    for a, b in segs:
        dx, dy = a[0] - g.pen[0], a[1] - g.pen[1]
        moves += f"BM{dx:+d},{dy:+d}" + f"M{b[0]-a[0]:+d},{b[1]-a[1]:+d}"
        g.pen = b
    text = ("C={0}" if first else "") + moves
    g.raw(f'Draw("{text}")', "The stripes, all black." if first else None)
    first = False
g.draw(path([(30, 17), (32, 21)]) + "B" + path([(32, 21), (38, 16)]) + path([(38, 16), (41, 20)]), start=(30, 17), colour=O,
       comment="Details of the ears and of the mane at the poll.")
g.draw(path([(46, 18), (42, 22)]), start=(46, 18), colour=O)
finish()
