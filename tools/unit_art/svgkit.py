"""Small helpers for writing the unit art as plain SVG (shapes, paths, strokes, fills,
opacity, transforms, linear gradients only: the game's SVG reader knows nothing else)."""
import math, os, json

# The repository's assets folder, two levels above this script, unless told otherwise.
ASSETS = os.environ.get("IRONBRICK_ASSETS", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))

def f(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s

def _attrs(fill=None, stroke=None, sw=None, extra=""):
    a = []
    a.append(f'fill="{fill}"' if fill is not None else 'fill="none"')
    if stroke:
        a.append(f'stroke="{stroke}"')
        a.append(f'stroke-width="{f(sw if sw is not None else 2)}"')
        a.append('stroke-linejoin="round"')
    if extra:
        a.append(extra)
    return " ".join(a)

def rect(x, y, w, h, fill, stroke=None, sw=2, rx=0, extra=""):
    r = f' rx="{f(rx)}"' if rx else ""
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{r} {_attrs(fill, stroke, sw, extra)}/>'

def rrect(x0, y0, x1, y1, fill, stroke=None, sw=2, rx=0, extra=""):
    return rect(x0, y0, x1 - x0, y1 - y0, fill, stroke, sw, rx, extra)

def circle(cx, cy, r, fill, stroke=None, sw=2, extra=""):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {_attrs(fill, stroke, sw, extra)}/>'

def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=2, extra=""):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" {_attrs(fill, stroke, sw, extra)}/>'

def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)

def poly(points, fill, stroke=None, sw=2, extra=""):
    return f'<polygon points="{pts(points)}" {_attrs(fill, stroke, sw, extra)}/>'

def polyline(points, stroke, sw=2, extra='stroke-linecap="round"'):
    return f'<polyline points="{pts(points)}" fill="none" stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" {extra}/>'

def path(d, fill, stroke=None, sw=2, extra=""):
    return f'<path d="{d}" {_attrs(fill, stroke, sw, extra)}/>'

def line(x1, y1, x2, y2, stroke, sw=2, extra='stroke-linecap="round"'):
    return f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" stroke="{stroke}" stroke-width="{f(sw)}" {extra}/>'

def group(elems, transform=None, extra=""):
    t = f' transform="{transform}"' if transform else ""
    e = f" {extra}" if extra else ""
    return f"<g{t}{e}>\n    " + "\n    ".join(elems) + "\n  </g>"

def chamfer(x0, y0, x1, y1, front, back=None, side=None):
    """A box with cut corners: `front` at the top edge (y0), `back` at the bottom."""
    back = front if back is None else back
    return [(x0 + front, y0), (x1 - front, y0), (x1, y0 + front), (x1, y1 - back), (x1 - back, y1),
            (x0 + back, y1), (x0, y1 - back), (x0, y0 + front)]

def star(cx, cy, ro, ri, n=5, rot=-90):
    out = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out

def ngon(cx, cy, r, n, rot=-90, sx=1.0, sy=1.0):
    out = []
    for i in range(n):
        a = math.radians(rot + i * 360.0 / n)
        out.append((cx + r * sx * math.cos(a), cy + r * sy * math.sin(a)))
    return out

def rotate_pts(points, cx, cy, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]

def lingrad(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{f(o)}" stop-color="{c}"' + (f' stop-opacity="{f(op)}"' if op is not None else "") + "/>"
                for o, c, op in stops)
    return (f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}">{s}</linearGradient>')

def svg(w, h, body, defs=None, comment=None):
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">']
    if comment:
        out.append(f"  <!-- {comment} -->")
    if defs:
        out.append("  <defs>" + "".join(defs) + "</defs>")
    for b in body:
        out.append("  " + b)
    out.append("</svg>")
    return "\n".join(out) + "\n"

# Views: "a" faces up, "b" faces right (the game mirrors it for left), "c" faces down. Every
# unit is drawn once facing up and turned; its highlight is added after turning so the light
# always comes from the top-left.
VIEW_ANGLE = {"a": 0, "b": 90, "c": 180}

def view_transform(view, size):
    a = VIEW_ANGLE[view]
    return None if a == 0 else f"rotate({a} {size / 2:g} {size / 2:g})"

def turn_point(x, y, view, size):
    """Where a point of the up-facing drawing lands in a view (SVG coordinates)."""
    c = size / 2
    if view == "a":
        return x, y
    if view == "b":
        return c - (y - c), c + (x - c)
    return size - x, size - y

def turn_box(box, view, size):
    x0, y0, x1, y1 = box
    p = [turn_point(x0, y0, view, size), turn_point(x1, y1, view, size)]
    return min(p[0][0], p[1][0]), min(p[0][1], p[1][1]), max(p[0][0], p[1][0]), max(p[0][1], p[1][1])

def highlight(box, view, size, color, kind="pill", opacity=0.55, scale=1.0):
    """One soft highlight near the top-left corner of a shape's box, whatever the view."""
    x0, y0, x1, y1 = turn_box(box, view, size)
    w, h = x1 - x0, y1 - y0
    if kind == "pill":
        pw = max(6.0, min(w * 0.34, 14 * scale))
        ph = max(3.0, min(h * 0.12, 5 * scale))
        return rect(x0 + max(3, w * 0.09), y0 + max(3, h * 0.08), pw, ph, color, rx=ph / 2, extra=f'opacity="{f(opacity)}"')
    r = max(1.8, min(w, h) * 0.13)
    return circle(x0 + w * 0.3, y0 + h * 0.3, r, color, extra=f'opacity="{f(opacity)}"')

written = []

def write(rel, text):
    p = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as fh:
        fh.write(text)
    written.append(rel)

def write_json(rel, obj, compact_keys=()):
    write(rel, dumps(obj) + "\n")

def dumps(obj, indent=0):
    """JSON with one frame / one part per line: short enough to read, diff-friendly."""
    pad = "  " * indent
    if isinstance(obj, dict):
        if not obj:
            return "{}"
        if _flat(obj):
            return json.dumps(obj)
        items = [f'{pad}  {json.dumps(k)}: {dumps(v, indent + 1)}' for k, v in obj.items()]
        return "{\n" + ",\n".join(items) + f"\n{pad}}}"
    if isinstance(obj, list):
        if not obj:
            return "[]"
        if all(not isinstance(v, (dict, list)) for v in obj) or _flat(obj):
            return json.dumps(obj)
        items = [f"{pad}  {dumps(v, indent + 1)}" for v in obj]
        return "[\n" + ",\n".join(items) + f"\n{pad}]"
    return json.dumps(obj)

def _flat(obj):
    # A frame (duration + parts) or a part pose is written on one line.
    if isinstance(obj, dict):
        if "tracks" in obj:
            return False
        if "property" in obj:
            return True
        return "duration" in obj or "sprite" in obj or "time" in obj or "target" in obj or \
            ("from" in obj and "to" in obj) or "clip" in obj or "animation" in obj or len(json.dumps(obj)) < 90
    if isinstance(obj, list):
        return len(json.dumps(obj)) < 90
    return True

def rnd(v, n=3):
    r = round(v, n)
    return 0 if r == 0 else r
