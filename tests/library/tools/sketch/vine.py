# The Vine's steps: the stem's arcs and the leaves, each leaf two arcs of a lens from its base to
# its tip. Run: python3 vine.py > body, or python3 vine.py --write to put them into the picture file.
import math, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_sketch import *
HERE = os.path.dirname(os.path.abspath(__file__))
g = Gen()

def ang(cx, cy, x, y):
    a = math.atan2(-(y - cy), x - cx)
    return a % (2 * math.pi)

def leaf_arcs(B, T, bulge):
    """Two circle arcs of a lens from B to T; bulge = half-angle in degrees."""
    (bx, by), (tx, ty) = B, T
    L = math.hypot(tx - bx, ty - by)
    phi = math.radians(bulge)
    r = (L / 2) / math.sin(phi)
    d = r * math.cos(phi)
    mx, my = (bx + tx) / 2, (by + ty) / 2
    nx, ny = -(ty - by) / L, (tx - bx) / L
    arcs = []
    for s in (1, -1):
        cx, cy = mx + s * nx * d, my + s * ny * d
        cxi, cyi = round(cx), round(cy)
        cx, cy = cxi, cyi
        a1, a2 = ang(cx, cy, bx, by), ang(cx, cy, tx, ty)
        r = round((math.hypot(bx - cx, by - cy) + math.hypot(tx - cx, ty - cy)) / 2)
        # the arc that faces away from the centre's side: its middle direction is -s*n
        mid = math.atan2(-(-s * ny), -s * nx) % (2 * math.pi)
        def inside(a, lo, hi):
            return (a - lo) % (2 * math.pi) <= (hi - lo) % (2 * math.pi)
        lo, hi = (a1, a2) if inside(mid, a1, a2) else (a2, a1)
        arcs.append((cxi, cyi, int(r), round(lo, 3), round(hi, 3)))
    return arcs

# The stem, thick end at the lower right, along the bottom, up the left, over the top, into a curl.
g.draw("", start=(49, 82))
g.circle(55, 77, 30, 6, 4.5, 5.8, 0.255, comment="The stem: along the bottom, up the left, over the top, each a pair of arcs.")
g.circle(55, 76, 30, 6, 4.5, 5.8, 0.255)
g.circle(66, 50, 45, 6, 2.75, 4.45, 0.8)
g.circle(67, 50, 45, 6, 2.75, 4.45, 0.8)
g.circle(50, 40, 26, 6, 1.0, 2.85, 0.77)
g.circle(50, 41, 26, 6, 1.0, 2.85, 0.77)
g.circle(50, 40, 26, 6, 0.0, 1.1, 0.77)
g.circle(51, 40, 26, 6, 0.0, 1.1, 0.77)
g.circle(67, 40, 9, 6, 3.14, 6.28, 0.9, comment="The curl at the end.")
g.circle(63, 40, 5, 6, 0.0, 3.14, 1.0)
g.circle(65, 40, 3, 6, 3.14, 6.28, 1.0)
g.draw("M+4,-2R1D4M-1,+1L4U3", start=(80, 79), comment="The thick end.")
g.fill(83, 80, 6, 6)
leaves = [((42, 22), (46, 39)), ((71, 30), (84, 17)), ((26, 33), (14, 34)), ((30, 66), (18, 78)), ((60, 82), (70, 60))]
for i, (B, T) in enumerate(leaves):
    for k, (cx, cy, r, lo, hi) in enumerate(leaf_arcs(B, T, 50)):
        g.circle(cx, cy, r, 2, lo, hi, 1.0, comment=("The leaves." if i == 0 and k == 0 else None))
for i, p in enumerate([(44, 33), (78, 25), (17, 33), (26, 70), (63, 69)]):
    g.fill(p[0], p[1], 10, 2)
if "--write" in sys.argv:
    splice(os.path.join(HERE, "../../../../src/library/picture_vine.cpp"), g.body())
else:
    g.dump()
