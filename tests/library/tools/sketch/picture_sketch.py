# picture_sketch: write a picture's steps in offsets from the pen's start and get them back as
# relative picture steps (the pen followed through circles, fills and draw strings).
import re, sys

class Gen:
    def __init__(self):
        self.pen = (0, 0)
        self.out = []
    def col(self, c):
        return f"Bare({c[1:]})" if isinstance(c, str) and c.startswith('b') else f"Slot({c})"
    @staticmethod
    def f(v):
        if v is None: return "kNone"
        return f"{v}f" if '.' in str(v) else f"{v}.0f"
    def circle(self, x, y, r, c, start=None, end=None, aspect=None, comment=None, rvar=False):
        dx, dy = x - self.pen[0], y - self.pen[1]
        self.pen = (x, y)
        args = [str(dx), str(dy)] + ([] if rvar else [str(r) if isinstance(r, int) else f"{r}f"]) + [self.col(c)]
        opt = [start, end, aspect]
        while opt and opt[-1] is None: opt.pop()
        args += [self.f(v) for v in opt]
        self.emit(("CircleR(" if rvar else "Circle(") + ", ".join(args) + ")", comment)
    def fill(self, x, y, c, b, comment=None):
        dx, dy = x - self.pen[0], y - self.pen[1]
        self.pen = (x, y)
        self.emit(f"Fill({dx}, {dy}, {self.col(c)}, {self.col(b)})", comment)
    def draw(self, moves, start=None, colour=None, comment=None):
        s = ""
        if colour is not None:
            s += f"C={{{colour}}}" if not str(colour).startswith('b') else f"C{str(colour)[1:]}"
        if start is not None:
            dx, dy = start[0] - self.pen[0], start[1] - self.pen[1]
            s += f"BM{dx:+d},{dy:+d}"
            self.pen = start
        s += moves
        self.track(moves)
        self.emit(f'Draw("{s}")', comment)
    def track(self, moves):
        m = moves.upper()
        i = 0
        x, y = self.pen
        dirs = {'U': (0, -1), 'D': (0, 1), 'L': (-1, 0), 'R': (1, 0), 'E': (1, -1), 'F': (1, 1), 'G': (-1, 1), 'H': (-1, -1)}
        while i < len(m):
            ch = m[i]
            if ch in ' B': i += 1; continue
            if ch == 'C':
                j = i + 1
                if m[j] == '=': j = m.index('}', j) + 1
                else:
                    while j < len(m) and m[j].isdigit(): j += 1
                i = j; continue
            if ch == 'P':
                j = i + 1
                while j < len(m) and (m[j] in '0123456789,={}'): j += 1
                i = j; continue
            if ch in dirs:
                j = i + 1
                while j < len(m) and m[j].isdigit(): j += 1
                n = int(m[i+1:j]); x += dirs[ch][0] * n; y += dirs[ch][1] * n; i = j; continue
            if ch == 'M':
                mm = re.match(r'M([+-]\d+),([+-]?\d+)', m[i:])
                x += int(mm.group(1)); y += int(mm.group(2)); i += len(mm.group(0)); continue
            raise ValueError(m[i:])
        self.pen = (x, y)
    def raw(self, text, comment=None):
        self.emit(text, comment)
    def emit(self, text, comment):
        if comment: self.out.append(f"      // {comment}")
        self.out.append(f"      {text},")
    def body(self):
        return "\n".join(self.out) + "\n"
    def dump(self):
        print(self.body(), end="")
        print(f"pen after {self.pen}", file=sys.stderr)

import math as _m
def _ang(dx, dy):
    return _m.atan2(-dy, dx) % (2 * _m.pi)

def arc3(p0, p1, p2, aspect=1.0):
    """Centre, radius and angles of the arc from p0 through p1 to p2. For aspect a > 1 the
    vertical radius is R and the horizontal R / a; for a < 1 the horizontal is R, vertical R * a."""
    sx = aspect if aspect > 1 else 1.0      # stretch x so the ellipse becomes a circle of radius R
    sy = 1.0 / aspect if aspect < 1 else 1.0
    P = [(x * sx, y * sy) for x, y in (p0, p1, p2)]
    (ax, ay), (bx, by), (cx, cy) = P
    d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by))
    ux = ((ax*ax + ay*ay) * (by - cy) + (bx*bx + by*by) * (cy - ay) + (cx*cx + cy*cy) * (ay - by)) / d
    uy = ((ax*ax + ay*ay) * (cx - bx) + (bx*bx + by*by) * (ax - cx) + (cx*cx + cy*cy) * (bx - ax)) / d
    ccx, ccy = round(ux / sx), round(uy / sy)
    ux, uy = ccx * sx, ccy * sy
    r = sum(_m.hypot(x - ux, y - uy) for x, y in P) / 3
    a0, a1, a2 = (_ang(x - ux, y - uy) for x, y in P)
    ccw = (a1 - a0) % (2 * _m.pi) < (a2 - a0) % (2 * _m.pi)
    start, end = (a0, a2) if ccw else (a2, a0)
    return ccx, ccy, round(r, 1), round(start, 3), round(end, 3)


def splice(cpp_path, body):
    """Replaces the body of a picture file (between "p.body = {" and "};") with body."""
    s = open(cpp_path).read()
    a = s.index('  p.body = {\n') + len('  p.body = {\n')
    b = s.index('  };\n  return p;')
    open(cpp_path, 'w').write(s[:a] + body + ('' if body.endswith('\n') else '\n') + s[b:])
