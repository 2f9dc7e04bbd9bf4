#!/usr/bin/env python3
# drawn_picture_probe: runs one picture file's steps one at a time through zubs-render, in both modes,
# and reports what each step painted, the extent, pen and colour after, and where the stated fill points land.
#
# Usage: drawn_picture_probe.py ZUBS_RENDER src/library/picture_NAME.cpp LETTER [OUT_DIR] [-v]
# Writes OUT_DIR/NAME_ega.png and NAME_cga.png (the picture box at scale 6 with a grid every 10 pixels
# from the pen, brighter every 50) and exits 1 when a stated number is not met.
import os
import re
import subprocess
import sys
import zlib
import struct

ORIGIN = (110, 50)

# letter: (extent x0, x1, y0, y1), pen after, [(fill point dx, dy, fill slot or ('bare', c))]
STATED = {
    12: ((27, 74, 10, 87), (63, 44),
         [(47, 64, ('bare', 1)), (32, 64, 6), (32, 76, 5), (63, 44, 12)]),
    13: ((9, 92, 7, 86), (78, 67),
         [(49, 72, 1), (28, 78, 1), (51, 63, 15), (51, 57, 6), (78, 76, 7), (78, 68, 7), (78, 70, 7),
          (78, 67, 5)]),
    16: ((38, 66, 20, 84), (42, 75), [(63, 22, 12), (41, 71, 14), (44, 71, 14)]),
    17: ((15, 85, 8, 92), (65, 71),
         [(59, 23, 14), (43, 38, 15), (50, 77, 15), (41, 36, 15), (37, 71, 1), (65, 71, 1)]),
    19: ((9, 90, 23, 77), (38, 55), [(44, 41, 6), (51, 48, 6), (38, 45, 6), (38, 55, 6)]),
    20: ((8, 93, 40, 75), (56, 66),
         [(25, 57, 12), (87, 52, 3), (23, 63, 3), (41, 41, 12), (56, 66, 14)]),
}

PAL16 = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF,
         0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
PAL4 = [0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF]


# ---- reading the picture file ----
def Tokens(text):
  text = re.sub(r'//[^\n]*', '', text)
  pat = re.compile(r'\s*(?:("(?:[^"\\]|\\.)*")|([A-Za-z_][A-Za-z_0-9:]*)|(-?[0-9.]+f?)|(.))', re.S)
  pos = 0
  out = []
  while pos < len(text):
    m = pat.match(text, pos)
    if not m or m.end() == pos:
      break
    pos = m.end()
    s, name, num, ch = m.groups()
    if s is not None:
      out.append(('str', s[1:-1]))
    elif name is not None:
      out.append(('name', name))
    elif num is not None:
      out.append(('num', float(num.rstrip('f'))))
    elif ch is not None and not ch.isspace():
      out.append(('ch', ch))
  return out


class Parser:
  def __init__(self, toks):
    self.t = toks
    self.i = 0

  def Peek(self):
    return self.t[self.i] if self.i < len(self.t) else ('end', None)

  def Take(self, kind=None, val=None):
    tok = self.Peek()
    if (kind and tok[0] != kind) or (val is not None and tok[1] != val):
      raise SystemExit('parse error near token %d: %r' % (self.i, tok))
    self.i += 1
    return tok

  def Value(self):
    tok = self.Peek()
    if tok[0] == 'str':
      s = ''
      while self.Peek()[0] == 'str':
        s += self.Take()[1]
      return s
    if tok[0] == 'num':
      return self.Take()[1]
    if tok == ('ch', '-'):
      self.Take()
      return -self.Value()
    if tok[0] == 'name':
      name = self.Take()[1]
      if name in ('kNone', 'std::nullopt'):
        return None
      if self.Peek() == ('ch', '('):
        return (name, self.Args())
      return name
    raise SystemExit('unexpected %r' % (tok,))

  def Args(self):
    self.Take('ch', '(')
    args = []
    while self.Peek() != ('ch', ')'):
      args.append(self.Value())
      if self.Peek() == ('ch', ','):
        self.Take()
    self.Take('ch', ')')
    return args


def ReadPicture(path):
  text = open(path).read()
  word = re.search(r'p\.word\s*=\s*"([^"]*)"', text).group(1)
  remap_text = re.search(r'p\.remap\s*=\s*\{(.*?)\};', text, re.S).group(1)
  remap = [(int(a), int(b)) for a, b in re.findall(r'\{\s*(\d+)\s*,\s*(\d+)\s*\}', remap_text)]
  body_text = re.search(r'p\.body\s*=\s*\{(.*)\};\s*return p;', text, re.S).group(1)
  p = Parser(Tokens(body_text))
  steps = []
  while p.Peek()[0] != 'end':
    v = p.Value()
    steps.append(v)
    if p.Peek() == ('ch', ','):
      p.Take()
  return word, remap, steps


# ---- running it ----
def Expand(steps):
  """The steps in the order they run, each with its index (1-based) and round."""
  out = []

  def Run(begin, end, rnd):
    i = begin
    while i < end:
      name, args = steps[i]
      if name == 'Repeat':
        run, count = int(args[0]), int(args[1])
        for k in range(1, count):
          Run(i - run, i, k)
      else:
        out.append((i + 1, rnd, steps[i]))
      i += 1

  Run(0, len(steps), 0)
  return out


def Num(v):
  return '-' if v is None else ('%g' % v)


def Script(expanded, remap, four, work):
  cmap = list(range(16))
  lines = ['mode ' + ('cga' if four else 'ega')]
  if four:
    for s, c in remap:
      lines.append('map %d %d' % (s, c))
      cmap[s] = c
  lines += ['pen %d %d' % ORIGIN, 'dump %s/s0000.dump' % work]
  r = 0
  described = []

  def Col(c):
    kind, (v,) = c
    return cmap[int(v)] if kind == 'Slot' else int(v)

  for n, (idx, rnd, (name, args)) in enumerate(expanded, 1):
    desc = name
    if name in ('Circle', 'CircleR'):
      if name == 'Circle':
        dx, dy, rad, col = args[0], args[1], args[2], args[3]
        rest = args[4:]
      else:
        dx, dy, col = args[0], args[1], args[2]
        rad = r
        rest = args[3:]
      rest = list(rest) + [None] * (3 - len(rest))
      c = Col(col)
      if any(v is not None for v in rest):
        lines.append('circle %d %d %g %d %s' % (dx, dy, rad, c, ' '.join(Num(v) for v in rest)))
      else:
        lines.append('circle %d %d %g %d' % (dx, dy, rad, c))
      desc = 'circle (%d,%d) r %g c %d %s' % (dx, dy, rad, c, ' '.join(Num(v) for v in rest))
    elif name == 'Fill':
      dx, dy, f, b = args
      lines.append('fill %d %d %d %d' % (dx, dy, Col(f), Col(b)))
      desc = 'fill (%d,%d) paint %d border %d' % (dx, dy, Col(f), Col(b))
    elif name == 'Draw':
      lines.append('draw ' + args[0])
      desc = 'draw "%s"' % args[0]
    elif name == 'SetR':
      r = int(args[0])
      desc = 'r := %d' % r
    elif name == 'AddR':
      r += int(args[0])
      desc = 'r := %d' % r
    elif name == 'SetSlot':
      v = int(args[1] if four else args[2])
      lines.append('map %d %d' % (int(args[0]), v))
      cmap[int(args[0])] = v
      desc = 'slot %d := %d' % (int(args[0]), v)
    lines.append('state')
    lines.append('dump %s/s%04d.dump' % (work, n))
    described.append((idx, rnd, name, desc))
  return lines, described


def ReadDump(path):
  rows = open(path).read().split()
  return [[int(ch, 16) for ch in row] for row in rows]


def Run(render, lines, work, tag):
  path = os.path.join(work, tag + '.txt')
  open(path, 'w').write('\n'.join(lines) + '\n')
  res = subprocess.run([render, path], capture_output=True, text=True)
  if res.returncode != 0:
    raise SystemExit('%s failed: %s' % (tag, res.stderr))
  return res.stdout.splitlines()


# ---- the picture-box PNG with a grid ----
def WritePng(path, page, four, scale=6):
  pal = PAL4 if four else PAL16
  x0, y0 = ORIGIN
  w = h = 101
  rows = []
  for yy in range(h * scale):
    y = yy // scale
    row = bytearray([0])
    for xx in range(w * scale):
      x = xx // scale
      v = pal[page[y0 + y][x0 + x] & (3 if four else 15)]
      on_x = xx % scale == 0 and x % 10 == 0
      on_y = yy % scale == 0 and y % 10 == 0
      if (on_x or on_y) and v == 0:
        v = 0x505050 if ((on_x and x % 50 == 0) or (on_y and y % 50 == 0)) else 0x282828
      row += bytes(((v >> 16) & 255, (v >> 8) & 255, v & 255))
    rows.append(bytes(row))
  raw = b''.join(rows)

  def Chunk(kind, data):
    c = struct.pack('>I', len(data)) + kind + data
    return c + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

  png = b'\x89PNG\r\n\x1a\n' + Chunk(b'IHDR', struct.pack('>IIBBBBB', w * scale, h * scale, 8, 2, 0, 0, 0))
  png += Chunk(b'IDAT', zlib.compress(raw, 9)) + Chunk(b'IEND', b'')
  open(path, 'wb').write(png)


def Probe(render, src, letter, out_dir, verbose):
  word, remap, steps = ReadPicture(src)
  expanded = Expand(steps)
  name = os.path.basename(src)[len('picture_'):-len('.cpp')]
  stated = STATED.get(letter)
  faults = 0
  counts = {}
  for nm, _ in steps:
    counts[nm] = counts.get(nm, 0) + 1
  print('%s: %s' % (word, ', '.join('%d %s' % (v, k) for k, v in sorted(counts.items()))))
  for four in (False, True):
    mode = 'cga' if four else 'ega'
    work = os.path.join(out_dir, 'probe_%s_%s' % (name, mode))
    os.makedirs(work, exist_ok=True)
    lines, described = Script(expanded, remap, four, work)
    states = [l for l in Run(render, lines, work, 'steps') if l.startswith('pen ')]
    prev = ReadDump(os.path.join(work, 's0000.dump'))
    pen = ORIGIN
    fills_seen = {}
    print('--- %s' % mode)
    for n, (idx, rnd, kind, desc) in enumerate(described, 1):
      cur = ReadDump(os.path.join(work, 's%04d.dump' % n))
      st = states[n - 1].split()
      new_pen = (int(st[1]), int(st[2]))
      colour = int(st[4])
      changed = [(x - ORIGIN[0], y - ORIGIN[1]) for y in range(200) for x in range(320)
                 if cur[y][x] != prev[y][x]]
      box = ''
      if changed:
        xs = [c[0] for c in changed]
        ys = [c[1] for c in changed]
        box = '%4d px x %d..%d y %d..%d' % (len(changed), min(xs), max(xs), min(ys), max(ys))
      rel = (new_pen[0] - ORIGIN[0], new_pen[1] - ORIGIN[1])
      if kind == 'Fill':
        fills_seen.setdefault(rel, []).append((n, len(changed), box, cur[new_pen[1]][new_pen[0]]))
        if not changed:
          print('  note: step %d paints nothing' % idx)
      if verbose:
        mark = "'" if rnd else ' '
        print('%3d%s %-60s pen (%d,%d) c %d  %s' % (idx, mark, desc[:60], rel[0], rel[1], colour, box))
      prev = cur
      pen = new_pen
    page = prev
    nz = [(x - ORIGIN[0], y - ORIGIN[1]) for y in range(200) for x in range(320) if page[y][x]]
    xs = [c[0] for c in nz]
    ys = [c[1] for c in nz]
    ext = (min(xs), max(xs), min(ys), max(ys))
    rel = (pen[0] - ORIGIN[0], pen[1] - ORIGIN[1])
    colour_after = states[-1].split()[4]
    print('extent x %d..%d y %d..%d; pen after (%d,%d); colour after %s' % (ext + rel + (colour_after,)))
    if stated:
      (sx0, sx1, sy0, sy1), spen, sfills = stated
      if ext != (sx0, sx1, sy0, sy1):
        print('FAULT extent: stated x %d..%d y %d..%d' % (sx0, sx1, sy0, sy1))
        faults += 1
      if rel != spen:
        print('FAULT pen after: stated (%d,%d)' % spen)
        faults += 1
      cmap = list(range(16))
      if four:
        for s, c in remap:
          cmap[s] = c
      for dx, dy, want in sfills:
        wc = want[1] if isinstance(want, tuple) else cmap[want]
        wc = min(wc, 3 if four else 15)
        hits = fills_seen.get((dx, dy))
        got = page[ORIGIN[1] + dy][ORIGIN[0] + dx]
        if not hits:
          print('FAULT no fill at (%d,%d)' % (dx, dy))
          faults += 1
          continue
        for n, cnt, box, after in hits:
          painted = box or 'paints nothing'
          print('  fill (%d,%d) wants %d: %s; pixel there now %d' % (dx, dy, wc, painted, got))
    # The real picture through DrawPicture must match the step-by-step run.
    real = Run(render, ['mode ' + mode, 'suppress 1', 'pen %d %d' % ORIGIN, 'picture %d' % letter, 'state',
                        'dump %s/real.dump' % work], work, 'real')
    if ReadDump(os.path.join(work, 'real.dump')) != page:
      print('FAULT DrawPicture differs from the step-by-step run')
      faults += 1
    if ' map 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15' not in real[-1]:
      print('FAULT map not identity after: ' + real[-1])
      faults += 1
    WritePng(os.path.join(out_dir, '%s_%s.png' % (name, mode)), page, four)
  print('%d faults' % faults)
  return faults


if __name__ == '__main__':
  args = [a for a in sys.argv[1:] if a != '-v']
  if len(args) < 3:
    raise SystemExit('usage: drawn_picture_probe.py ZUBS_RENDER PICTURE.cpp LETTER [OUT_DIR] [-v]')
  out = args[3] if len(args) > 3 else '/tmp/picture_probe'
  os.makedirs(out, exist_ok=True)
  sys.exit(1 if Probe(args[0], args[1], int(args[2]), out, '-v' in sys.argv) else 0)
