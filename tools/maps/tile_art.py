#!/usr/bin/env python3
"""Draws the battlefield's tile pictures as SVG into assets/sprites/tiles/.

    python3 tools/maps/tile_art.py            # writes every picture it owns
    python3 tools/maps/tile_art.py --check    # exit 1 when a written file differs

Why a script: the four brick strengths and their looks share one layout of courses, so a wall
that is hit shows the same bricks losing a quarter at a time. Drawing them from one table keeps
the joints of every state in line, and restyling the palette is one edit.

Pictures (64 x 64 px = one cell, the art direction's palette):
  brick, brick_b, brick_c          full wall and its two other looks
  brick_hp3, brick_hp2, brick_hp1  three, two, one quarter left; the gaps show the floor
  metal_hp1                        dented, torn steel (metal.svg is the full plate)
  shadow                           the soft shadow the game puts under every block
  bound                            the wall around the battlefield, one cell of it
  battlefield_floor                one row of floor (13 x 1 cells), for a map template to lay
                                   13 times under a map (strips: the software renderer fails
                                   on single quads much larger than the screen's half)
  battlefield_rim, battlefield_rim_side  the border: 15 x 1 for top and bottom, 1 x 13 for
                                   the sides
  ally_position, enemy_position,
  boss_position, polium_main       editor markers (never drawn in play)
Deterministic: no randomness, same output every run.
"""
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "sprites" / "tiles"
EDITOR_OUT = ROOT / "assets" / "maps" / "tilesets" / "editor"

# ------------------------------------------------------------------ palette (art direction)
BRICK = "#b5523b"
MORTAR = "#7a3326"
BRICK_OUTLINE = "#57221a"
BRICK_EDGE = "#6a2b20"
BRICK_LIGHT = "#d07a5f"
CRACK = "#3d1711"
STEEL = "#8a96a3"
RIVET = "#5d6873"
STEEL_LIGHT = "#c3ccd6"
STEEL_OUTLINE = "#4a535d"
FOLIAGE_DARK = "#2e6b2e"
FOLIAGE = "#3f8a3a"
OLIVE = "#5b7a2e"
OLIVE_DARK = "#4f7330"
YELLOW = "#f2c230"
MAROON = "#8e2b2b"
GREY_RED = "#a04a3c"
BOSS_STEEL = "#3b4047"
BOSS_RED = "#d23a2a"
BUNKER = "#4a5d73"


def svg(body, w=64, h=64, comment=""):
    head = f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
    if comment:
        head += f"  <!-- {comment} -->\n"
    return head + body + "</svg>\n"


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def poly(points, **attrs):
    d = "M " + " L ".join(f"{fmt(x)} {fmt(y)}" for x, y in points) + " Z"
    return path(d, **attrs)


def path(d, **attrs):
    a = " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in attrs.items())
    return f'<path d="{d}" {a}/>'


def rect(x, y, w, h, rx=0, **attrs):
    a = " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in attrs.items())
    r = f' rx="{fmt(rx)}"' if rx else ""
    return f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"{r} {a}/>'


def circle(cx, cy, r, **attrs):
    a = " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in attrs.items())
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" {a}/>'


def indent(lines, n=2):
    return "".join(" " * n + line + "\n" for line in lines)


# ------------------------------------------------------------------ bricks
#
# Four courses, each a quarter of the cell (a quarter of a tank's width). A hit knocks one
# quarter of the cell out: quadrants in SVG coordinates, y down.
QUADS = {"TL": (0, 0), "TR": (1, 0), "BL": (0, 1), "BR": (1, 1)}
COURSE_Y = [(3.5, 14.5), (18.5, 29.5), (33.5, 44.5), (48.5, 60.5)]
BOND_A = [[(3.5, 29.5), (32.5, 60.5)], [(3.5, 15.5), (18.5, 45.5), (48.5, 60.5)]]
BOND_B = [[(3.5, 15.5), (18.5, 45.5), (48.5, 60.5)], [(3.5, 29.5), (32.5, 60.5)]]

# The ragged line of a break, as offsets into the piece that stays (px); fixed, not random,
# so every state is drawn the same each run.
JAG = [0.0, 2.6, 0.8, 3.2, 1.2, 2.2, 0.4, 2.8, 1.0, 0.0]


def course_bricks(bond):
    """Every brick as (x0, x1, y0, y1, course index)."""
    out = []
    for i, (y0, y1) in enumerate(COURSE_Y):
        for x0, x1 in bond[i % 2]:
            out.append((x0, x1, y0, y1, i))
    return out


def quad_of(x, y):
    return ("B" if y >= 32 else "T") + ("R" if x >= 32 else "L")


def jagged(a, b, fixed, vertical, inward, phase):
    """Points along a break from a to b on the line `fixed`, bitten `inward` (+1/-1)."""
    pts = []
    n = len(JAG) - 1
    for i in range(n + 1):
        t = a + (b - a) * i / n
        off = JAG[(i + phase) % len(JAG)] * inward
        if i in (0, n):
            off = 0.0
        pts.append((fixed + off, t) if vertical else (t, fixed + off))
    return pts


def piece_outline(q, present):
    """The mortar outline of one quadrant that is still standing, clockwise from top-left.
    Edges on the cell border are straight (rounded outer corner); edges towards a fallen
    quadrant are ragged; edges towards a standing quadrant reach over the middle a little so
    the two pieces join without a seam."""
    cx, cy = QUADS[q]
    x0, x1 = (2.0, 32.0) if cx == 0 else (32.0, 62.0)
    y0, y1 = (2.0, 32.0) if cy == 0 else (32.0, 62.0)

    def neighbour(dx, dy):
        nx, ny = cx + dx, cy + dy
        if nx not in (0, 1) or ny not in (0, 1):
            return "outer"
        name = ("B" if ny else "T") + ("R" if nx else "L")
        return "join" if name in present else "break"

    top, right, bottom, left = neighbour(0, -1), neighbour(1, 0), neighbour(0, 1), neighbour(-1, 0)
    pts = []
    r = 4.0
    # top edge, left to right
    ya = y0 - (1 if top == "join" else 0)
    if top == "break":
        pts += jagged(x0, x1, y0, False, +1, 1 + cx * 3)
    else:
        if left == "outer" and top == "outer":
            pts += [(x0, ya + r), (x0 + r * 0.3, ya + r * 0.3), (x0 + r, ya)]
        else:
            pts.append((x0 - (1 if left == "join" else 0), ya))
        if right == "outer" and top == "outer":
            pts += [(x1 - r, ya), (x1 - r * 0.3, ya + r * 0.3), (x1, ya + r)]
        else:
            pts.append((x1 + (1 if right == "join" else 0), ya))
    # right edge, top to bottom
    xb = x1 + (1 if right == "join" else 0)
    if right == "break":
        pts += jagged(y0, y1, x1, True, -1, 4 + cy * 2)
    else:
        if right == "outer" and bottom == "outer":
            pts += [(xb, y1 - r), (xb - r * 0.3, y1 - r * 0.3), (xb - r, y1)]
        else:
            pts.append((xb, y1 + (1 if bottom == "join" else 0)))
    # bottom edge, right to left
    yb = y1 + (1 if bottom == "join" else 0)
    if bottom == "break":
        pts += list(reversed(jagged(x0, x1, y1, False, -1, 2 + cx)))
    else:
        if left == "outer" and bottom == "outer":
            pts += [(x0 + r, yb), (x0 + r * 0.3, yb - r * 0.3), (x0, yb - r)]
        else:
            pts.append((x0 - (1 if left == "join" else 0), yb))
    # left edge, bottom to top
    if left == "break":
        pts += list(reversed(jagged(y0, y1, x0, True, +1, 6 + cy)))
    return pts


def brick_piece(x0, x1, y0, y1, present):
    """The part of a brick that still stands: a rounded rect when whole, a polygon with a
    ragged end when the break runs through it, None when it fell."""
    ql = quad_of(x0 + 0.1, y0)
    qr = quad_of(x1 - 0.1, y0)
    has_l, has_r = ql in present, qr in present
    if has_l and has_r:
        return ("rect", x0, x1)
    if not has_l and not has_r:
        return None
    if has_l:  # the right end broke off just short of the middle
        return ("poly", [(x0, y0), (29.2, y0), (27.8, y0 + 3.5), (30.0, y0 + 6.5), (28.4, y1), (x0, y1)])
    return ("poly", [(34.8, y0), (x1, y0), (x1, y1), (35.6, y1), (33.8, y0 + 7.0), (36.2, y0 + 3.0)])


def brick_svg(bond, present, fill, mortar, light_opacity, cracks=(), rubble=(), extras=(), comment=""):
    lines = []
    order = [q for q in ("TL", "TR", "BL", "BR") if q in present]
    # Outline first, the mortar over it: inner joins vanish, the outer rim stays 2 px.
    for q in order:
        lines.append(poly(piece_outline(q, present), fill=BRICK_OUTLINE, stroke=BRICK_OUTLINE,
                          stroke_width="4", stroke_linejoin="round"))
    for q in order:
        lines.append(poly(piece_outline(q, present), fill=mortar))
    bricks, lights = [], []
    for x0, x1, y0, y1, _ in course_bricks(bond):
        piece = brick_piece(x0, x1, y0, y1, present)
        if piece is None:
            continue
        if piece[0] == "rect":
            bricks.append(rect(x0, y0, x1 - x0, y1 - y0, 2.5))
            w = x1 - x0
            lights.append(rect(x0 + 1.5, y0 + 1.5, max(w * 0.7, 3), 3, 1.5))
        else:
            bricks.append(poly(piece[1]))
            xs = [p[0] for p in piece[1]]
            lights.append(rect(min(xs) + 1.5, y0 + 1.5, max((max(xs) - min(xs)) * 0.55, 3), 3, 1.5))
    lines.append(f'<g fill="{fill}" stroke="{BRICK_EDGE}" stroke-width="1" stroke-linejoin="round">')
    lines += ["  " + b for b in bricks]
    lines.append("</g>")
    lines.append("<!-- The soft light from the top-left catches each brick's upper edge. -->")
    lines.append(f'<g fill="{BRICK_LIGHT}" opacity="{light_opacity}">')
    lines += ["  " + l for l in lights]
    lines.append("</g>")
    lines += list(extras)
    if cracks:
        lines.append(f'<g fill="none" stroke="{CRACK}" stroke-width="1.3" stroke-linecap="round" stroke-linejoin="round">')
        lines += ["  " + path(d) for d in cracks]
        lines.append("</g>")
    if rubble:
        lines.append("<!-- Rubble of the fallen quarter, lying on the floor in the gap. -->")
        for pts, colour in rubble:
            lines.append(poly(pts, fill=colour, stroke=BRICK_OUTLINE, stroke_width="1", stroke_linejoin="round"))
    return svg(indent(lines), comment=comment)


def moss(cx, cy, s=1.0):
    return [circle(cx, cy, 2.4 * s, fill=FOLIAGE_DARK), circle(cx + 2.2 * s, cy - 1.0 * s, 1.8 * s, fill=FOLIAGE),
            circle(cx - 1.6 * s, cy + 1.2 * s, 1.4 * s, fill=FOLIAGE)]


def bricks():
    allq = {"TL", "TR", "BL", "BR"}
    out = {}
    out["brick"] = brick_svg(
        BOND_A, allq, BRICK, MORTAR, 0.8,
        comment="Four courses of bricks in mortar; each course is a quarter of the cell.")
    out["brick_b"] = brick_svg(
        BOND_B, allq, BRICK, MORTAR, 0.8,
        extras=[rect(19, 4, 26, 10, 2, fill="#a84a35", opacity="0.55"),
                rect(33, 34, 27, 10, 2, fill="#c0604a", opacity="0.45")],
        comment="The same wall laid the other way round: joints shifted by half a brick.")
    out["brick_c"] = brick_svg(
        BOND_A, allq, BRICK, MORTAR, 0.7,
        extras=[rect(4, 34, 25, 10, 2, fill="#8f3f2d", opacity="0.7"),
                rect(49, 19, 11, 10, 2, fill="#8f3f2d", opacity="0.7"),
                poly([(60.5, 3.5), (60.5, 9), (55, 3.5)], fill=MORTAR),
                poly([(3.5, 60.5), (3.5, 55), (8.5, 60.5)], fill=MORTAR)]
        + moss(31, 16.5) + moss(16.5, 47, 0.8) + moss(47, 46.5, 0.9) + moss(5, 31, 0.7),
        comment="An old stretch of wall: two worn bricks, chipped corners, moss in the joints.")
    out["brick_hp3"] = brick_svg(
        BOND_A, {"TL", "BL", "BR"}, "#a84b36", "#6e2e22", 0.6,
        cracks=["M 29 21 L 25 24 L 23 29", "M 35 35 L 39 39 L 41 44"],
        rubble=[([(40, 10), (46, 8), (48, 13), (42, 15)], "#a84b36"),
                ([(52, 21), (57, 19), (58, 24)], "#8f3f2d"),
                ([(36, 23), (40, 22), (39, 27), (35, 26)], "#a84b36")],
        comment="One hit: the top-right quarter is knocked out, the rest is cracked.")
    out["brick_hp2"] = brick_svg(
        BOND_A, {"TL", "BR"}, "#9a4531", "#652a1f", 0.5,
        cracks=["M 29 21 L 25 24 L 23 29", "M 27 6 L 23 10 L 24 13", "M 10 29 L 12 25",
                "M 35 35 L 39 39 L 41 44", "M 53 35 L 51 40 L 54 43"],
        rubble=[([(40, 10), (46, 8), (48, 13), (42, 15)], "#9a4531"),
                ([(54, 22), (58, 20), (59, 25)], "#7f3827"),
                ([(9, 42), (15, 40), (16, 46), (10, 47)], "#9a4531"),
                ([(20, 54), (25, 53), (24, 58)], "#7f3827")],
        comment="Two hits: half the wall is gone, what stands is deeply cracked.")
    out["brick_hp1"] = brick_svg(
        BOND_A, {"TL"}, "#8c3f2d", "#5c271d", 0.4,
        cracks=["M 29 21 L 25 24 L 23 29", "M 27 6 L 23 10 L 24 13", "M 10 29 L 12 25", "M 6 20 L 10 23 L 13 21"],
        rubble=[([(40, 10), (46, 8), (48, 13), (42, 15)], "#8c3f2d"),
                ([(9, 42), (15, 40), (16, 46), (10, 47)], "#8c3f2d"),
                ([(38, 40), (45, 38), (47, 44), (41, 47)], "#8c3f2d"),
                ([(50, 52), (55, 50), (57, 55), (52, 57)], "#74321f"),
                ([(24, 54), (28, 52), (29, 57)], "#74321f")],
        comment="Three hits: a last quarter among rubble; the next hit clears the cell.")
    return out


# ------------------------------------------------------------------ metal, damaged
def metal_hp1():
    body = """  <defs>
    <linearGradient id="steel" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#97a2ae"/>
      <stop offset="0.55" stop-color="#7d8995"/>
      <stop offset="1" stop-color="#69747f"/>
    </linearGradient>
    <linearGradient id="dent" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#4f5963"/>
      <stop offset="0.6" stop-color="#77838f"/>
      <stop offset="1" stop-color="#b3bdc8"/>
    </linearGradient>
  </defs>
  <!-- The plate of metal.svg after a strong hit: bent corner, a dent, a tear, a lost rivet. -->
  <path d="M 8 1 L 48 1 L 56 6 L 63 14 L 63 56 Q 63 63 56 63 L 8 63 Q 1 63 1 56 L 1 8 Q 1 1 8 1 Z" fill="url(#steel)" stroke="#4a535d" stroke-width="2" stroke-linejoin="round"/>
  <path d="M 13 9 L 45 9 L 51 13 L 55 19 L 55 51 Q 55 55 51 55 L 13 55 Q 9 55 9 51 L 9 13 Q 9 9 13 9 Z" fill="#7d8995" stroke="#5f6a75" stroke-width="1.5"/>
  <path d="M 11 50 L 11 14 Q 11 11 14 11 L 44 11" fill="none" stroke="#c3ccd6" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>
  <path d="M 5 38 L 5 10 Q 5 5 10 5 L 34 5" fill="none" stroke="#c3ccd6" stroke-width="2" stroke-linecap="round" opacity="0.55"/>
  <!-- The bent corner: folded back, its underside in shadow. -->
  <path d="M 48 1 L 63 14 L 52 16 Z" fill="#5d6873" stroke="#4a535d" stroke-width="1.5" stroke-linejoin="round"/>
  <path d="M 49 3 L 53 15" fill="none" stroke="#c3ccd6" stroke-width="1.2" stroke-linecap="round"/>
  <!-- The dent: dark on the wall the top-left light cannot reach, lit on the far wall. -->
  <path d="M 21 27 L 29 20 L 40 22 L 46 31 L 43 42 L 32 47 L 22 43 L 17 34 Z" fill="url(#dent)" stroke="#4a535d" stroke-width="1.2" stroke-linejoin="round"/>
  <path d="M 44 33 L 41 41 L 32 45" fill="none" stroke="#d6dee6" stroke-width="1.4" stroke-linecap="round" stroke-linejoin="round"/>
  <!-- A slit torn through the plate, and the cracks running out of it. -->
  <path d="M 23 38 L 29 34 L 33 35 L 40 29 L 37 35 L 32 38 L 27 39 Z" fill="#22272d" stroke="#1a1e22" stroke-width="0.8" stroke-linejoin="round"/>
  <path d="M 27 39 L 32 38 L 37 35" fill="none" stroke="#d6dee6" stroke-width="0.9" stroke-linecap="round"/>
  <g fill="none" stroke="#2e343b" stroke-width="1" stroke-linecap="round" stroke-linejoin="round">
    <path d="M 40 29 L 45 25 L 49 25"/>
    <path d="M 23 38 L 18 42 L 17 47"/>
    <path d="M 29 34 L 27 28"/>
  </g>
  <g fill="none" stroke="#4f5963" stroke-width="1.2" stroke-linecap="round">
    <path d="M 17 18 L 24 26"/>
    <path d="M 44 44 L 50 49"/>
    <path d="M 41 22 L 46 20"/>
  </g>
  <g fill="#5d6873">
    <circle cx="7.5" cy="7.5" r="2.2"/>
    <circle cx="7.5" cy="56.5" r="2.2"/>
    <circle cx="56.5" cy="56.5" r="2.2"/>
  </g>
  <g fill="#c3ccd6">
    <circle cx="6.8" cy="6.8" r="0.8"/>
    <circle cx="6.8" cy="55.8" r="0.8"/>
    <circle cx="55.8" cy="55.8" r="0.8"/>
  </g>
"""
    return svg(body)


# ------------------------------------------------------------------ shadow, boundary
def shadow():
    # No blur in the SVG reader: stacked rounded boxes of low opacity fade the rim.
    lines = [rect(0, 0, 64, 64, 10, fill="#2a2214", opacity="0.18"),
             rect(3, 3, 58, 58, 8, fill="#2a2214", opacity="0.2"),
             rect(6, 6, 52, 52, 6, fill="#2a2214", opacity="0.22")]
    return svg(indent(lines), comment="A soft dark shadow; the game draws it a little down-right of each block.")


def bound():
    body = """  <defs>
    <linearGradient id="slab" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#4d545d"/>
      <stop offset="1" stop-color="#343940"/>
    </linearGradient>
  </defs>
  <!-- The battlefield's rim: heavy dark slabs, unlike any wall a tank can break. The same on
       every side, so one picture lines the whole border. -->
  <rect x="0" y="0" width="64" height="64" fill="#262a30"/>
  <rect x="2" y="2" width="60" height="60" rx="6" fill="url(#slab)" stroke="#1d2126" stroke-width="2"/>
  <path d="M 6 46 L 6 10 Q 6 6 10 6 L 46 6" fill="none" stroke="#6f7883" stroke-width="2" stroke-linecap="round"/>
  <rect x="14" y="14" width="36" height="36" rx="4" fill="#3b4047" stroke="#2a2e34" stroke-width="1.5"/>
  <path d="M 16 40 L 16 18 Q 16 16 18 16 L 40 16" fill="none" stroke="#5d6873" stroke-width="1.5" stroke-linecap="round"/>
  <g fill="#22262b">
    <circle cx="9" cy="9" r="2"/>
    <circle cx="55" cy="9" r="2"/>
    <circle cx="9" cy="55" r="2"/>
    <circle cx="55" cy="55" r="2"/>
  </g>
  <g fill="#6f7883">
    <circle cx="8.4" cy="8.4" r="0.7"/>
    <circle cx="54.4" cy="8.4" r="0.7"/>
    <circle cx="8.4" cy="54.4" r="0.7"/>
    <circle cx="54.4" cy="54.4" r="0.7"/>
  </g>
"""
    return svg(body)


def battlefield_floor(cells=13, rows=1):
    """The whole 13 x 13 floor in one picture, for a map template to put under the map with
    one sprite. Speckles as in ground.svg, placed differently in every cell (a fixed
    sequence, not random) so that no grid shows through."""
    size = cells * 64
    seed = 12345

    def step():
        nonlocal seed
        seed = (seed * 1103515245 + 12345) % (1 << 31)
        return seed / float(1 << 31)

    dark, light = [], []
    for cy in range(rows):
        for cx in range(cells):
            ox, oy = cx * 64, cy * 64
            for _ in range(5):
                x, y = ox + 4 + step() * 56, oy + 4 + step() * 56
                if step() < 0.3:
                    dark.append(rect(x, y, 3 + step() * 3, 2, 1))
                else:
                    dark.append(circle(x, y, 1.2 + step() * 1.3))
            for _ in range(2):
                light.append(circle(ox + 4 + step() * 56, oy + 4 + step() * 56, 1 + step() * 0.3))
    lines = [rect(0, 0, size, rows * 64, fill="#c9b78a"), '<g fill="#b8a676">'] + ["  " + d for d in dark] + ["</g>",
             '<g fill="#d6c69c">'] + ["  " + l for l in light] + ["</g>"]
    return svg(indent(lines), size, rows * 64,
               comment="A row of the battlefield's floor: 13 cells of khaki ground.")


def battlefield_rim(count, vertical):
    """A straight run of bound.svg cells for the border round the floor: 15 across for the
    top and bottom (corners included), 13 down for each side. Lit from the top-left like
    every other picture, so no strip is drawn turned."""
    tile = bound()
    defs = tile[tile.index("  <defs>"):tile.index("</defs>") + len("</defs>\n")]
    inner = tile[tile.index("</defs>") + len("</defs>\n"):tile.rindex("</svg>")]
    # Drop the tile's comment; every copy would repeat it.
    inner = inner[inner.index("-->") + 4:] if "<!--" in inner else inner
    lines = []
    for i in range(count):
        x, y = (0, i * 64) if vertical else (i * 64, 0)
        lines.append(f'<g transform="translate({x} {y})">')
        lines += ["  " + l.strip() for l in inner.strip().splitlines()]
        lines.append("</g>")
    w, h = (64, count * 64) if vertical else (count * 64, 64)
    what = "a side" if vertical else "the top or bottom"
    return svg(defs + indent(lines), w, h, comment=f"The rim round the 13 x 13 field, {what}: {count} cells of bound.svg.")


# ------------------------------------------------------------------ markers (editor only)
def corner_brackets(colour, inset=4, arm=12, width=3):
    a, b = inset, 64 - inset
    ds = [f"M {a} {a + arm} L {a} {a + 3} Q {a} {a} {a + 3} {a} L {a + arm} {a}",
          f"M {b - arm} {a} L {b - 3} {a} Q {b} {a} {b} {a + 3} L {b} {a + arm}",
          f"M {b} {b - arm} L {b} {b - 3} Q {b} {b} {b - 3} {b} L {b - arm} {b}",
          f"M {a + arm} {b} L {a + 3} {b} Q {a} {b} {a} {b - 3} L {a} {b - arm}"]
    return [f'<g fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round">'] + \
        ["  " + path(d) for d in ds] + ["</g>"]


def ally_position():
    lines = ["<!-- Player spawn: a square pad of the player's olive with a yellow arrow pointing up",
             "     (the player drives up the map). Shown in the editor only. -->",
             rect(6, 6, 52, 52, 8, fill=OLIVE, fill_opacity="0.35", stroke="#2c3d16", stroke_width="2",
                  stroke_dasharray="6 4")]
    lines += corner_brackets(OLIVE_DARK)
    lines += [poly([(32, 13), (49, 31), (40, 31), (40, 50), (24, 50), (24, 31), (15, 31)], fill=YELLOW,
                   stroke="#2c3d16", stroke_width="2", stroke_linejoin="round"),
              path("M 19 29 L 32 16 L 36 20", fill="none", stroke="#fff3c4", stroke_width="1.6",
                   stroke_linecap="round", stroke_linejoin="round")]
    return svg(indent(lines))


def enemy_position():
    lines = ["<!-- Enemy spawn: a maroon diamond with a chevron pointing down (enemies come down the",
             "     map): another shape as well as another colour. Shown in the editor only. -->",
             poly([(32, 3), (61, 32), (32, 61), (3, 32)], fill=MAROON, fill_opacity="0.35", stroke="#4d1414",
                  stroke_width="2", stroke_linejoin="round", stroke_dasharray="6 4"),
             poly([(32, 9), (55, 32), (32, 55), (9, 32)], fill="none", stroke=GREY_RED, stroke_width="3",
                  stroke_linejoin="round"),
             poly([(18, 22), (32, 34), (46, 22), (46, 31), (32, 44), (18, 31)], fill="#f2dcd4", stroke="#4d1414",
                  stroke_width="2", stroke_linejoin="round")]
    return svg(indent(lines))


def boss_position():
    lines = ["<!-- Spawn of big tanks and bosses: a dark steel octagon with red lights and a double",
             "     chevron down; keep the cells around it clear, a boss is two cells across. -->",
             poly([(20, 2), (44, 2), (62, 20), (62, 44), (44, 62), (20, 62), (2, 44), (2, 20)], fill=BOSS_STEEL,
                  fill_opacity="0.55", stroke="#1d2126", stroke_width="2", stroke_linejoin="round"),
             poly([(22, 8), (42, 8), (56, 22), (56, 42), (42, 56), (22, 56), (8, 42), (8, 22)], fill="none",
                  stroke="#6f7883", stroke_width="1.5", stroke_linejoin="round", stroke_dasharray="4 3"),
             poly([(19, 16), (32, 27), (45, 16), (45, 24), (32, 35), (19, 24)], fill=BOSS_RED, stroke="#5a1410",
                  stroke_width="1.6", stroke_linejoin="round"),
             poly([(19, 30), (32, 41), (45, 30), (45, 38), (32, 49), (19, 38)], fill=BOSS_RED, stroke="#5a1410",
                  stroke_width="1.6", stroke_linejoin="round")]
    for cx, cy in ((12, 12), (52, 12), (12, 52), (52, 52)):
        lines += [circle(cx, cy, 3.2, fill=BOSS_RED, stroke="#5a1410", stroke_width="1"),
                  circle(cx - 0.9, cy - 0.9, 1.0, fill="#ff9d8f")]
    return svg(indent(lines))


def polium_main():
    lines = ["<!-- Where the headquarters stands: a blue-grey bunker with a flag. Shown in the editor",
             "     only; the headquarters object draws itself in play. -->",
             rect(3, 3, 58, 58, 12, fill="#c9b78a", fill_opacity="0.0", stroke="#2c3846", stroke_width="2",
                  stroke_dasharray="6 4"),
             rect(8, 14, 48, 44, 10, fill=BUNKER, stroke="#2c3846", stroke_width="2"),
             rect(13, 19, 38, 30, 8, fill="#5f7590", stroke="#3a4a5c", stroke_width="1.5"),
             path("M 16 40 L 16 25 Q 16 22 19 22 L 40 22", fill="none", stroke="#8fa3bb", stroke_width="2",
                  stroke_linecap="round"),
             rect(20, 42, 24, 5, 2.5, fill="#1f2833"),
             path("M 34 34 L 34 4", fill="none", stroke="#2c3846", stroke_width="2.4", stroke_linecap="round"),
             poly([(35, 5), (55, 10), (35, 16)], fill=YELLOW, stroke="#6b5210", stroke_width="1.5",
                  stroke_linejoin="round"),
             circle(34, 34, 2.4, fill="#2c3846")]
    return svg(indent(lines))


# ------------------------------------------------------------------ editor-only pictures
def water_still():
    """The first frame of the water sheet on its own, for editors that cannot cut sheets:
    the same file text with the view cropped to one cell."""
    sheet = (OUT / "water.svg").read_text()
    return sheet.replace('width="192" height="64" viewBox="0 0 192 64"', 'width="64" height="64" viewBox="0 0 64 64"', 1)


def main():
    check = "--check" in sys.argv[1:]
    pictures = bricks()
    pictures.update(metal_hp1=metal_hp1(), shadow=shadow(), bound=bound(), ally_position=ally_position(),
                    enemy_position=enemy_position(), boss_position=boss_position(), polium_main=polium_main(),
                    battlefield_floor=battlefield_floor(), battlefield_rim=battlefield_rim(15, False),
                    battlefield_rim_side=battlefield_rim(13, True))
    files = {OUT / f"{name}.svg": text for name, text in pictures.items()}
    files[EDITOR_OUT / "water_still.svg"] = water_still()
    stale = []
    for file, text in files.items():
        if check:
            if not file.exists() or file.read_text() != text:
                stale.append(file)
            continue
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(text)
    if check and stale:
        for f in stale:
            print(f"stale: {f.relative_to(ROOT)}")
        return 1
    print(f"{len(files)} pictures {'checked' if check else 'written'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
