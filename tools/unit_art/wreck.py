"""The wreck a boss leaves behind: a burnt, broken hull twice a tank's size in three views
(a up, b right, c down), with flickering embers and rising smoke, and its rig with the
animations die_a, die_b and die_c. Run on its own:

    python3 tools/unit_art/wreck.py
"""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import *

S = 128
RIG = "tank_wreck"
FOLDER = "units/wreck"
BURNT, BURNT_TOP, OUT, SOOT, RUST, METAL_HI = "#2b2a29", "#3a3735", "#0f0e0d", "#141312", "#6b3a22", "#77706a"
EMBER, EMBER_HOT, EMBER_CORE = "#d2541c", "#f29a2e", "#ffe08a"
SMOKE_DARK, SMOKE_LIGHT = "#3f3c3a", "#6d6966"


def hull():
    """The up-facing wreck: torn tracks, a cracked hull, the turret knocked askew."""
    els = []
    # Tracks, one thrown off and bent.
    els.append(rrect(16, 22, 34, 110, "#1d1e20", OUT, 2.5, rx=6))
    els.append(poly([(96, 26), (112, 30), (110, 104), (94, 108)], "#1d1e20", OUT, 2.5))
    for y in range(30, 104, 9):
        els.append(line(19, y, 31, y, "#101112", 3))
    for i, y in enumerate(range(34, 102, 9)):
        els.append(line(97, y + i * 0.3, 108, y + 1 + i * 0.3, "#101112", 3))
    # The hull with a bitten front corner and a split down its back.
    els.append(poly([(30, 20), (84, 18), (98, 32), (98, 96), (88, 110), (36, 110), (28, 100), (28, 44), (38, 36)],
                    BURNT, OUT, 2.5))
    els.append(poly([(38, 30), (80, 28), (88, 38), (88, 90), (80, 100), (42, 100), (36, 92), (36, 46)], BURNT_TOP))
    els.append(polyline([(64, 110), (60, 96), (66, 86), (61, 76)], OUT, 2.2))
    els.append(polyline([(90, 40), (82, 48), (86, 56)], OUT, 1.8))
    # Rust and soot patches.
    els.append(ellipse(48, 86, 10, 7, RUST, extra='opacity="0.55"'))
    els.append(ellipse(78, 44, 7, 5, RUST, extra='opacity="0.45"'))
    els.append(ellipse(56, 56, 22, 16, SOOT, extra='opacity="0.5"'))
    # The turret, knocked off its ring and turned, its gun snapped short.
    turret = [circle(66, 60, 19, "#33302e", OUT, 2.5), circle(66, 60, 11, "#2a2726", OUT, 1.5),
              rrect(62, 22, 70, 42, "#2f2c2a", OUT, 2, rx=2), poly([(61, 22), (71, 22), (69, 18), (64, 20)], OUT)]
    els.append(group(turret, "rotate(-24 66 60)"))
    # Scattered plates.
    els.append(poly([(104, 14), (116, 18), (110, 24)], "#3b3836", OUT, 1.5))
    els.append(poly([(10, 112), (20, 116), (12, 122)], "#3b3836", OUT, 1.5))
    return els


def hull_svg(view):
    body = [group(hull(), view_transform(view, S))]
    body.append(highlight((36, 28, 88, 100), view, S, METAL_HI, "pill", 0.3, 2))
    return svg(S, S, body, comment="Boss wreck, burnt hull, view " + view)


def embers_svg(k):
    """Glowing spots that flicker in three steps; the same for every view (they sit on the hull)."""
    spots = [(50, 70, 5), (78, 84, 4), (44, 44, 3.5), (82, 58, 4.5)]
    els = []
    for i, (x, y, r) in enumerate(spots):
        g = [0.55, 0.85, 0.7][(k + i) % 3]
        els.append(circle(x, y, r * 1.9, EMBER, extra=f'opacity="{g * 0.35:.2f}"'))
        els.append(circle(x, y, r, EMBER_HOT, extra=f'opacity="{g:.2f}"'))
        els.append(circle(x, y, r * 0.45, EMBER_CORE, extra=f'opacity="{g:.2f}"'))
    return svg(S, S, els, comment=f"Boss wreck embers {k}")


def smoke_svg(k):
    """A column of smoke rising from the hull, three phases of one loop."""
    els = []
    base = [(60, 64, 9), (56, 48, 12), (64, 32, 14), (58, 16, 15)]
    for i, (x, y, r) in enumerate(base):
        dy = -k * 5.0
        dx = [0, 3, -2][k] * (i % 2 * 2 - 1)
        op = max(0.12, 0.7 - i * 0.16 - k * 0.04)
        els.append(circle(x + dx, y + dy, r + k * 0.8, SMOKE_DARK if i < 2 else SMOKE_LIGHT, extra=f'opacity="{op:.2f}"'))
    return svg(S, S, els, comment=f"Boss wreck smoke {k}")


def name(part, view=None, phase=None):
    return f"{RIG}_{part}" + ("" if view is None else f"_{view}") + ("" if phase is None else f"_{phase}")


def rig_json():
    parts = [
        {"name": "Hull", "sprite": name("hull", "a"), "order": 0},
        {"name": "Embers", "sprite": name("embers", None, 0), "order": 1},
        {"name": "Smoke", "sprite": name("smoke", None, 0), "order": 2},
    ]
    anims = {}
    for v in "abc":
        anims[f"die_{v}"] = {"frames": [
            {"duration": 0.16, "parts": {"Hull": {"sprite": name("hull", v)}, "Embers": {"sprite": name("embers", None, k)},
                                         "Smoke": {"sprite": name("smoke", None, k)}}}
            for k in range(3)]}
    note = ("The wreck a boss leaves: a burnt hull twice a tank's size, glowing embers and rising smoke. "
            "die_a faces up, die_b right (also used for left), die_c down; each loops.")
    return {"version": 1, "note": note, "parts": parts, "animations": anims}


def build():
    for v in "abc":
        write(f"sprites/{FOLDER}/{name('hull', v)}.svg", hull_svg(v))
    for k in range(3):
        write(f"sprites/{FOLDER}/{name('embers', None, k)}.svg", embers_svg(k))
        write(f"sprites/{FOLDER}/{name('smoke', None, k)}.svg", smoke_svg(k))
    write_json(f"animations/{RIG}.json", rig_json())


if __name__ == "__main__":
    build()
    print(len(written), "files")
