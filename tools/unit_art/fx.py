"""Bullets (three levels each for the player and the enemies, the bosses' shell, the aliens'
spinning orb) and effects: explosion, impact spark, shields, health regeneration, star-up."""
import math
from svgkit import *

P_FILL, P_OUT, P_LIGHT = "#ffe27a", "#8a6a10", "#fff6cc"
E_FILL, E_OUT, E_LIGHT = "#ff7a5a", "#8a2f1a", "#ffd0c2"


def bullet(level, fill, out, light):
    """Level 1 a round-nosed slug, 2 a longer finned shell, 3 a glowing double shell. Points up."""
    if level == 1:
        s = 16
        body = [path("M 8 1.5 Q 11.5 4 11.5 8 L 11.5 13 Q 11.5 14.5 10 14.5 L 6 14.5 Q 4.5 14.5 4.5 13 L 4.5 8 Q 4.5 4 8 1.5 Z", fill, out, 1.2),
                rect(6, 5, 1.6, 6, light, rx=0.8)]
    elif level == 2:
        s = 20
        body = [poly([(4, 19), (7, 13), (13, 13), (16, 19)], out, out, 1),
                path("M 10 1 Q 14.5 4.5 14.5 9.5 L 14.5 16 Q 14.5 17.5 13 17.5 L 7 17.5 Q 5.5 17.5 5.5 16 L 5.5 9.5 Q 5.5 4.5 10 1 Z", fill, out, 1.3),
                line(5.8, 12.5, 14.2, 12.5, out, 1.2), rect(7.3, 5, 1.8, 6.5, light, rx=0.9)]
    else:
        s = 24
        body = [circle(12, 12, 11, fill, extra='opacity="0.3"'),
                path("M 8 2.5 Q 11 5 11 8.5 L 11 19 Q 11 20.5 9.5 20.5 L 6.5 20.5 Q 5 20.5 5 19 L 5 8.5 Q 5 5 8 2.5 Z", fill, out, 1.2),
                path("M 16 2.5 Q 19 5 19 8.5 L 19 19 Q 19 20.5 17.5 20.5 L 14.5 20.5 Q 13 20.5 13 19 L 13 8.5 Q 13 5 16 2.5 Z", fill, out, 1.2),
                rect(6.3, 6, 1.5, 7, light, rx=0.75), rect(14.3, 6, 1.5, 7, light, rx=0.75),
                circle(12, 4, 2.2, "#ffffff", extra='opacity="0.85"')]
    return svg(s, s, body, comment="Flies up; the game turns it to its heading.")


def boss_bullet():
    return svg(28, 28, [circle(14, 13, 12.5, "#d23a2a", extra='opacity="0.3"'),
                        path("M 14 1.5 Q 20.5 6 20.5 13 L 20.5 22 Q 20.5 25 17.5 25 L 10.5 25 Q 7.5 25 7.5 22 L 7.5 13 Q 7.5 6 14 1.5 Z",
                             "#3b4047", "#15181c", 1.6),
                        path("M 14 3 Q 18.5 6.5 19 11 L 9 11 Q 9.5 6.5 14 3 Z", "#d23a2a", "#6e1a12", 1),
                        line(8.3, 17, 19.7, 17, "#d23a2a", 1.6), circle(12, 7, 1.4, "#ffb3a6")],
               comment="The bosses' heavy shell: dark steel with a red-hot nose. Flies up.")


def alien_bullet():
    arms = []
    for a in (0, 120, 240):
        arms.append(group([path("M 10 10 Q 14 3 10 0.8", None, "#2fb3a3", 2.6, 'stroke-linecap="round"')], f"rotate({a} 10 10)"))
    return svg(20, 20, [circle(10, 10, 9.5, "#7b4bb3", extra='opacity="0.35"')] + arms +
               [circle(10, 10, 5.5, "#7b4bb3", "#2e1747", 1.3), circle(10, 10, 2.8, "#e8ff5a"), circle(9, 9, 1, "#ffffff")],
               comment="The aliens' shot: a violet orb with three teal arms, so its spin shows.")


# ------------------------------------------------------------------ explosion (8 frames, 1 s)

def explosion_frame(i, ox):
    c = (ox + 48, 48)
    cx, cy = c
    W, Y, O, R, D = "#ffffff", "#ffd23a", "#ff8a1f", "#e2501c", "#9c2f12"
    S1, S2 = "#5e5855", "#7d7672"
    els = []
    def lobes(r0, r, fill, n=7, rot=0, op=None):
        out = []
        for k in range(n):
            a = math.radians(rot + k * 360 / n)
            out.append(circle(cx + r0 * math.cos(a), cy + r0 * math.sin(a), r, fill, extra=f'opacity="{op}"' if op else ""))
        return out
    if i == 0:
        els += [poly(star(cx, cy, 22, 9, 8, -90), Y, O, 1.5), circle(cx, cy, 10, W)]
    elif i == 1:
        els += [poly(star(cx, cy, 34, 20, 10, -72), O, R, 2), circle(cx, cy, 22, Y), circle(cx, cy, 12, W)]
    elif i == 2:
        els += lobes(24, 17, R, 8, 10) + lobes(22, 16, O, 8, 10) + [circle(cx, cy, 27, O), circle(cx, cy, 21, Y),
                                                                     circle(cx - 3, cy - 3, 11, W)]
        els += [circle(cx + 40 * math.cos(a), cy + 40 * math.sin(a), 2.5, Y) for a in (0.4, 1.9, 3.3, 4.6, 5.6)]
    elif i == 3:
        els += lobes(26, 18, D, 7, 30) + lobes(24, 16, O, 7, 30) + [circle(cx, cy, 24, O), circle(cx - 2, cy - 2, 17, Y),
                                                                     circle(cx - 4, cy - 4, 7, W)]
        els += [circle(cx + 43 * math.cos(a), cy + 43 * math.sin(a), 2.2, O) for a in (0.7, 2.2, 3.6, 5.0)]
    elif i == 4:
        els += lobes(28, 15, S1, 6, 0, 0.7) + lobes(22, 16, D, 6, 30) + [circle(cx, cy, 20, R), circle(cx - 2, cy - 2, 12, O),
                                                                        circle(cx - 3, cy - 3, 6, Y)]
    elif i == 5:
        els += lobes(28, 17, S1, 6, 15, 0.65) + lobes(16, 15, S2, 5, 45, 0.7) + [circle(cx, cy + 2, 10, R, extra='opacity="0.8"'),
                                                                                circle(cx, cy + 2, 5, O)]
    elif i == 6:
        els += lobes(32, 16, S2, 6, 25, 0.45) + lobes(16, 13, S2, 5, 60, 0.4) + [circle(cx, cy + 3, 4, O, extra='opacity="0.7"')]
    else:
        els += lobes(36, 13, S2, 6, 35, 0.22) + lobes(18, 9, S2, 4, 70, 0.2)
    return els


def build_explosion():
    els = []
    for i in range(8):
        els += explosion_frame(i, i * 96)
    write("sprites/fx/explosion/explosion.svg",
          svg(768, 96, els, comment="Eight frames of 96 px, left to right: flash, fireball, smoke. Cut by explosion.json."))
    write_json("sprites/fx/explosion/explosion.json", {"pixelsPerUnit": 64, "frames": {"columns": 8, "rows": 1}})
    write_json("animations/fx_explosion.json", {
        "version": 1,
        "note": "An explosion, about 1 s: white flash, yellow-orange fireball, grey smoke. Play 'explode' once (not looped). "
                "'boom' fires on the first frame.",
        "parts": [{"name": "Blast", "sprite": "", "order": 0}],
        "animations": {"explode": {"frames": [
            {"duration": d, "parts": {"Blast": {"sprite": f"explosion_{i}", **({"scale": s} if s != 1 else {})}}, **({"events": ["boom"]} if i == 0 else {})}
            for i, (d, s) in enumerate([(0.06, 0.8), (0.08, 1), (0.12, 1), (0.14, 1.05), (0.14, 1.1), (0.16, 1.15), (0.16, 1.2), (0.14, 1.25)])]
            + [{"duration": 0.05, "parts": {"Blast": {"sprite": ""}}}]}},
    })


def build_impact():
    els = []
    for i in range(4):
        cx, cy = i * 32 + 16, 16
        if i == 0:
            els += [circle(cx, cy, 9, "#ffe27a", extra='opacity="0.45"'), poly(star(cx, cy, 10, 3, 4, -90), "#ffffff", "#ffb02e", 1)]
        elif i == 1:
            els += [circle(cx, cy, 12, "#ffb02e", extra='opacity="0.35"'), poly(star(cx, cy, 14, 3.5, 8, -90), "#ffe27a", "#ff8a1f", 1),
                    circle(cx, cy, 3.5, "#ffffff")]
        elif i == 2:
            for k in range(6):
                a = math.radians(k * 60 + 15)
                els.append(line(cx + 6 * math.cos(a), cy + 6 * math.sin(a), cx + 13 * math.cos(a), cy + 13 * math.sin(a), "#ffd23a", 2))
            els.append(circle(cx, cy, 3, "#ffe27a"))
        else:
            for k in range(6):
                a = math.radians(k * 60 + 35)
                els.append(circle(cx + 12 * math.cos(a), cy + 12 * math.sin(a), 1.5, "#ff8a1f", extra='opacity="0.7"'))
    write("sprites/fx/impact/impact_spark.svg", svg(128, 32, els, comment="Four frames of 32 px: a bullet hits something hard."))
    write_json("sprites/fx/impact/impact_spark.json", {"pixelsPerUnit": 64, "frames": {"columns": 4, "rows": 1}})
    write_json("animations/fx_impact.json", {
        "version": 1, "note": "A bullet's impact spark, 0.2 s. Play 'hit' once.",
        "parts": [{"name": "Spark", "sprite": "", "order": 0}],
        "animations": {"hit": {"frames": [{"duration": 0.05, "parts": {"Spark": {"sprite": f"impact_spark_{i}"}}} for i in range(4)]
                       + [{"duration": 0.02, "parts": {"Spark": {"sprite": ""}}}]}},
    })


SHIELD = "#7fd3ff"


def shield(size, hexes):
    c = size / 2
    r = c - 2
    els = [circle(c, c, r, SHIELD, SHIELD, 2, 'fill-opacity="0.4" stroke-opacity="0.9"'),
           circle(c, c, r - 5, "none", "#ffffff", 1.2, 'stroke-opacity="0.35"')]
    if hexes:
        for (dx, dy) in ((0, 0), (-1, 0.58), (1, 0.58), (0, 1.16), (-1, -0.58), (1, -0.58), (0, -1.16)):
            hx, hy = c + dx * r * 0.42, c + dy * r * 0.42
            els.append(poly(ngon(hx, hy, r * 0.23, 6, 0), "none", "#ffffff", 1, 'stroke-opacity="0.22"'))
    els += [path(f"M {f(c - r * 0.72)} {f(c - r * 0.2)} Q {f(c - r * 0.62)} {f(c - r * 0.66)} {f(c - r * 0.15)} {f(c - r * 0.76)}",
                 None, "#ffffff", 3, 'stroke-linecap="round" stroke-opacity="0.75"'),
            circle(c + r * 0.55, c + r * 0.5, 2, "#ffffff", extra='opacity="0.5"')]
    return svg(size, size, els, comment="A shield bubble: #7fd3ff at 40 % alpha with a bright rim.")


def build_shields():
    write("sprites/fx/shield/fx_shield_tank.svg", shield(80, False))
    write("sprites/fx/shield/fx_shield_home.svg", shield(100, True))
    clips = {
        "hidden": {"tracks": [{"property": "alpha", "keys": [{"time": 0, "value": 0}]},
                              {"property": "scale", "keys": [{"time": 0, "value": 0.6}]}]},
        "show": {"duration": 0.3, "tracks": [
            {"property": "scale", "keys": [{"time": 0, "value": 0.6}, {"time": 0.2, "value": 1.08, "ease": "OutQuad"},
                                           {"time": 0.3, "value": 1, "ease": "InOutSine"}]},
            {"property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.15, "value": 1, "ease": "OutQuad"}]}]},
        "shimmer": {"duration": 1.2, "loop": True, "tracks": [
            {"property": "scale", "keys": [{"time": 0, "value": 1}, {"time": 0.6, "value": 1.04, "ease": "InOutSine"},
                                           {"time": 1.2, "value": 1, "ease": "InOutSine"}]},
            {"property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 0.6, "value": 0.8, "ease": "InOutSine"},
                                           {"time": 1.2, "value": 1, "ease": "InOutSine"}]}]},
        "blink": {"duration": 0.4, "loop": True, "tracks": [
            {"property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 0.2, "value": 0.2, "ease": "InOutSine"},
                                           {"time": 0.4, "value": 1, "ease": "InOutSine"}]}]},
        "hide": {"duration": 0.25, "tracks": [
            {"property": "scale", "keys": [{"time": 0, "value": 1}, {"time": 0.25, "value": 1.18, "ease": "OutQuad"}]},
            {"property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 0.25, "value": 0, "ease": "InQuad"}]}]},
    }
    write_json("animations/controllers/shield.json", {
        "version": 1,
        "note": "A shield bubble (fx_shield_tank around a tank, fx_shield_home around the headquarters) on the animator's own "
                "object. It pops in when enabled or on 'Show' (ShowComplete), shimmers while up, blinks while the bool "
                "'Expiring' is set, and on 'Hide' swells and fades out (HideComplete). 'Show' on a shown shield pops it again: "
                "a renewed shield.",
        "entry": "Showing",
        "triggers": ["Show", "Hide"],
        "bools": {"Expiring": False},
        "clips": clips,
        "states": {"Hidden": {"clip": "hidden"}, "Showing": {"clip": "show", "onEnd": "ShowComplete"},
                   "Shown": {"clip": "shimmer"}, "Expiring": {"clip": "blink"},
                   "Hiding": {"clip": "hide", "onEnd": "HideComplete"}},
        "transitions": [
            {"from": "*", "to": "Showing", "trigger": "Show", "self": True},
            {"from": "Showing", "to": "Shown", "atEnd": True},
            {"from": "Shown", "to": "Expiring", "bools": {"Expiring": True}},
            {"from": "Expiring", "to": "Shown", "bools": {"Expiring": False}},
            {"from": "Showing", "to": "Hiding", "trigger": "Hide"},
            {"from": "Shown", "to": "Hiding", "trigger": "Hide"},
            {"from": "Expiring", "to": "Hiding", "trigger": "Hide"},
            {"from": "Hidden", "to": "Hidden", "trigger": "Hide"},
            {"from": "Hiding", "to": "Hidden", "atEnd": True},
        ],
    })


HEAL, HEAL_OUT = "#3fb34f", "#1d6b28"


def build_regen():
    write("sprites/fx/regen/fx_regen_plus.svg",
          svg(20, 20, [rrect(7, 1.5, 13, 18.5, HEAL, HEAL_OUT, 1.4, rx=1.5), rrect(1.5, 7, 18.5, 13, HEAL, HEAL_OUT, 1.4, rx=1.5),
                       rrect(7.6, 7.6, 12.4, 12.4, HEAL), rect(8.2, 3, 1.6, 4, "#c9f2cf", rx=0.8)],
              comment="A rising plus of the health regeneration effect."))
    write("sprites/fx/regen/fx_regen_ring.svg",
          svg(64, 64, [ellipse(32, 36, 28, 20, "none", HEAL, 3, 'stroke-opacity="0.8"'),
                       ellipse(32, 36, 24, 16, HEAL, extra='opacity="0.18"')], comment="The glow at the feet of a healed tank."))
    frames = []
    n = 10
    starts = {"Plus1": (-0.22, 0.0, 0), "Plus2": (0.2, -0.1, 2), "Plus3": (0.0, 0.05, 4)}
    for i in range(n):
        t = i / (n - 1)
        parts = {"Ring": {"sprite": "fx_regen_ring", "scale": rnd(0.7 + 0.5 * t, 2), "color": "#ffffff" + f"{int(255 * (1 - t) ** 0.7):02x}"}}
        for name, (x, y0, delay) in starts.items():
            k = i - delay
            if 0 <= k <= 5:
                u = k / 5
                parts[name] = {"sprite": "fx_regen_plus", "position": [x, rnd(y0 + 0.55 * u)], "scale": rnd(0.7 + 0.4 * min(1, u * 3), 2),
                               "color": "#ffffff" + f"{int(255 * (1 - u * u)):02x}"}
        frames.append({"duration": 0.1, "parts": parts})
    frames.append({"duration": 0.05, "parts": {"Ring": {"sprite": ""}}})
    write_json("animations/fx_regen_health.json", {
        "version": 1,
        "note": "Health regeneration: a green glow at the tank's feet and three plus signs rising and fading, 1 s. Play 'play' once.",
        "parts": [{"name": "Ring", "sprite": "", "order": 0}, {"name": "Plus1", "sprite": "", "order": 1},
                  {"name": "Plus2", "sprite": "", "order": 2}, {"name": "Plus3", "sprite": "", "order": 3}],
        "animations": {"play": {"frames": frames}},
    })


STAR, STAR_OUT = "#ffe27a", "#b0860f"


def build_starup():
    write("sprites/fx/starup/fx_starup_star.svg",
          svg(28, 28, [circle(14, 14, 13, STAR, extra='opacity="0.3"'), poly(star(14, 14.8, 11.5, 4.8), "#f2c230", STAR_OUT, 1.5),
                       poly(star(14, 14.8, 6.5, 2.7), STAR), circle(10.5, 10.5, 1.6, "#ffffff", extra='opacity="0.9"')],
              comment="The star that rises when the bullets get stronger."))
    write("sprites/fx/starup/fx_starup_ring.svg",
          svg(64, 64, [circle(32, 32, 29, "none", "#f2c230", 3, 'stroke-opacity="0.85"'), circle(32, 32, 25, STAR, extra='opacity="0.15"')]))
    write("sprites/fx/starup/fx_starup_spark.svg",
          svg(12, 12, [poly(star(6, 6, 5.5, 1.6, 4), "#ffffff", STAR_OUT, 0.8)]))
    frames = []
    n = 10
    dirs = [(-1, 1), (1, 1), (-1, -1), (1, -1)]
    for i in range(n):
        t = i / (n - 1)
        pop = [0.4, 1.0, 1.3, 1.15, 1.0, 1.0, 1.0, 0.95, 0.9, 0.8][i]
        parts = {"Ring": {"sprite": "fx_starup_ring", "scale": rnd(0.4 + 0.9 * t, 2), "color": "#ffffff" + f"{int(255 * (1 - t)):02x}"},
                 "Star": {"sprite": "fx_starup_star", "position": [0, rnd(0.1 + 0.5 * t)], "scale": pop,
                          "color": "#ffffff" + ("ff" if t < 0.6 else f"{int(255 * (1 - (t - 0.6) / 0.4)):02x}")}}
        if 1 <= i <= 6:
            u = (i - 1) / 5
            for k, (dx, dy) in enumerate(dirs):
                parts[f"Spark{k + 1}"] = {"sprite": "fx_starup_spark", "position": [rnd(dx * (0.15 + 0.45 * u)), rnd(dy * (0.15 + 0.45 * u))],
                                          "rotation": rnd(45 * i), "color": "#ffffff" + f"{int(255 * (1 - u)):02x}"}
        frames.append({"duration": 0.1, "parts": parts})
    frames.append({"duration": 0.05, "parts": {"Ring": {"sprite": ""}, "Star": {"sprite": ""}}})
    write_json("animations/fx_star_up.json", {
        "version": 1,
        "note": "Bullet upgrade: a gold ring spreads, a star pops up and rises, four sparks fly off, 1 s. Play 'play' once.",
        "parts": [{"name": "Ring", "sprite": "", "order": 0}] + [{"name": f"Spark{k}", "sprite": "", "order": k} for k in range(1, 5)]
                 + [{"name": "Star", "sprite": "", "order": 5}],
        "animations": {"play": {"frames": frames}},
    })


def build_bullets():
    for lvl in (1, 2, 3):
        write(f"sprites/fx/bullets/bullet_player_{lvl}.svg", bullet(lvl, P_FILL, P_OUT, P_LIGHT))
        write(f"sprites/fx/bullets/bullet_enemy_{lvl}.svg", bullet(lvl, E_FILL, E_OUT, E_LIGHT))
    write("sprites/fx/bullets/bullet_boss.svg", boss_bullet())
    write("sprites/fx/bullets/bullet_alien.svg", alien_bullet())
    write_json("animations/fx_bullet_alien.json", {
        "version": 1,
        "note": "The aliens' orb turning on itself (loop 'spin'); the game still turns the object to its heading.",
        "parts": [{"name": "Orb", "sprite": "bullet_alien", "order": 0}],
        "animations": {"spin": {"frames": [{"duration": 0.05, "parts": {"Orb": {"rotation": -30 * k}}} for k in range(4)]}},
    })


def build():
    build_bullets()
    build_explosion()
    build_impact()
    build_shields()
    build_regen()
    build_starup()
