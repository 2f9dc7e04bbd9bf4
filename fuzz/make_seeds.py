#!/usr/bin/env python3
"""Seeds the fuzzers' corpora from the game's own strings: its draw strings, tunes,
zubs-render and zubs-replay scripts. Run from anywhere; writes fuzz/corpus/<target>/."""
import hashlib
import pathlib
import re
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"


def put(target, data):
    d = CORPUS / target
    d.mkdir(parents=True, exist_ok=True)
    (d / hashlib.sha1(data).hexdigest()[:16]).write_bytes(data)


def cpp_strings(paths):
    for p in paths:
        text = p.read_text(errors="replace")
        for m in re.finditer(r'"((?:[^"\\\n]|\\.)*)"', text):
            yield m.group(1).encode().decode("unicode_escape").encode("latin-1", "replace")


identity_map = b"".join(struct.pack("<h", k) for k in range(16))
draw_header = bytes([0]) + struct.pack("<hh", 160, 100) + identity_map
sources = sorted((ROOT / "src").rglob("*.cpp"))
for s in cpp_strings(sources):
    if re.fullmatch(rb"[A-Za-z0-9+\-,;= {}\t]+", s) and re.search(rb"[UDLRMBPCS]", s.upper()):
        put("draw", draw_header + s)
        put("draw", bytes([1]) + struct.pack("<hh", 110, 50) + identity_map + s)

tunes = [
    b"MN T70 L8 N37 N37 N44 N44 N46 N46 L4 N44 L8 N42 N42 N41 N41 L16 N39 N39 N39 N39 L4 N37",
    b"MN T130 MB L8 N31 N33 N35 L4 N38 L8 N35 L4 N38 P4 L8 N31 N33 N35 L4 N38 L8 N35 L4 N38",
    b"MN T100 L6 N35 L4 N32",
    b"ML T255 L64 N84 N1 N0 P64 MS MF",
]
for t in tunes:
    put("tune", bytes([88]) + t)

for line in [b" y ", b"N", b'"y"', b'"y" x', b"a,b", b"", b"\t n ,", b'"unclosed']:
    put("line_answer", line)

for p in sorted((ROOT / "tests").rglob("*.txt")) + sorted((ROOT / "data").glob("*.txt")):
    text = p.read_bytes()
    if re.search(rb"^(mode|pen|draw|picture|upper|lower)\b", text, re.M):
        put("render_script", re.sub(rb"^(png|dump|gallery)\b.*$", b"", text, flags=re.M))
put("render_script", b"mode ega\npen 110 50\nsuppress 0\nlabel 4 18\npicture 15\nupper 19\nlower 7\nlines long\nquestion\nstate\n")
put("render_script", b"mode cga\npen 10 10\ndraw C={7}BM-25,+17R45\ncircle 10 0 20 {12} 5.68 0.04 1.2\nfill 0 0 {14} 3\nbox 1 1 319 198 4\n")

for p in sorted((ROOT / "tests" / "replay").rglob("*.script")):
    put("replay_script", p.read_bytes())
put("replay_script", b"# menu\nkey Enter\nwait 0.5\ntype n\nkey Enter Space ctrl+s ctrl+shift+s alt+x F10 Up\nlock caps on\nkey a\nlock num off\nsnap menu\n")

# Settings files: two bytes of the comforts a parent saves over it, then the file.
for text in [
    b"# zubs settings\n\n# a comment\nbright-letters = off\nquick-start = on\ncalm-keys = yes\n"
    b"arrow-keys = 0\nsound-sign = true\nvolume = 18\n",
    b"  calm-keys = on   # trailing comment\r\ncolour = pink\nvolume = 250\njust words\n\nquick-start=yes",
    b"volume = 5\nvolume = loud\nvolume=7 # last\n\x1b[31mred\x1b[0m = \xff\n",
]:
    for head in [b"\x00\x00", b"\xff\x40"]:
        put("settings_file", head + text)
