"""Pickup and reward icons: currencies, the in-level boosters, the mission item, the spins."""
import math
from svgkit import *

NAVY, NAVY2 = "#26374d", "#1d2a3a"
GOLD, GOLD_DARK, GOLD_LIGHT = "#f2b632", "#9a6a10", "#ffe08a"
OLIVE, OLIVE2, OLIVE_OUT, YELLOW = "#5b7a2e", "#4f7330", "#2c3b16", "#f2c230"
SHIELD = "#7fd3ff"
HEAL, HEAL_OUT = "#3fb34f", "#1d6b28"
HQ, HQ_OUT = "#4a5d73", "#243040"
RED, RED_OUT = "#d9453b", "#7a1d17"


def badge(border, gid):
    """The rounded navy tile the in-level boosters sit on, framed in their colour."""
    return ([rrect(5, 5, 59, 59, f"url(#{gid})", border, 3, rx=13),
             rrect(9, 9, 55, 55, "none", "#ffffff", 1, rx=10, extra='stroke-opacity="0.18"'),
             rect(12, 10.5, 18, 4, "#ffffff", rx=2, extra='opacity="0.18"')],
            [lingrad(gid, [(0, NAVY, None), (1, NAVY2, None)])])


def mini_tank(cx, cy, s=1.0):
    """A small player tank seen from above (facing up)."""
    def P(x, y):
        return cx + x * s, cy + y * s
    els = [rrect(*P(-11, -10), *P(-6, 11), "#3b3f33", "#1c1f18", 1.5, rx=2 * s),
           rrect(*P(6, -10), *P(11, 11), "#3b3f33", "#1c1f18", 1.5, rx=2 * s),
           rrect(*P(-7.5, -8), *P(7.5, 10), OLIVE, OLIVE_OUT, 1.5, rx=3 * s),
           rrect(*P(-1.4, -15), *P(1.4, -2), OLIVE2, OLIVE_OUT, 1.3, rx=1),
           circle(*P(0, 2), 5 * s, OLIVE2, OLIVE_OUT, 1.5),
           poly(star(*P(0, 2.2), 2.8 * s, 1.1 * s), YELLOW)]
    return els


def mini_bunker(cx, cy, s=1.0):
    def P(x, y):
        return cx + x * s, cy + y * s
    return [rrect(*P(-12, -6), *P(12, 10), HQ, HQ_OUT, 1.5, rx=4 * s), rrect(*P(-8, -2), *P(8, 6), "#5f7590", "#3a4a5c", 1, rx=2.5 * s),
            rrect(*P(-5, 4), *P(5, 7), "#1f2833", rx=1), line(*P(2, -6), *P(2, -16), "#2c3846", 1.6),
            path("M {} {} L {} {} L {} {} Z".format(*map(f, [*P(2.5, -16), *P(10, -13.5), *P(2.5, -11)])), YELLOW, "#6b5210", 1)]


def shield_shape(cx, cy, w, h, fill=SHIELD, out="#2a6f96"):
    d = (f"M {f(cx)} {f(cy - h / 2)} L {f(cx + w / 2)} {f(cy - h / 2 + h * 0.18)} L {f(cx + w / 2)} {f(cy + h * 0.05)} "
         f"Q {f(cx + w / 2)} {f(cy + h * 0.36)} {f(cx)} {f(cy + h / 2)} Q {f(cx - w / 2)} {f(cy + h * 0.36)} {f(cx - w / 2)} {f(cy + h * 0.05)} "
         f"L {f(cx - w / 2)} {f(cy - h / 2 + h * 0.18)} Z")
    return path(d, fill, out, 2)


def cross(cx, cy, r, w, fill=HEAL, out=HEAL_OUT):
    return [rrect(cx - w / 2, cy - r, cx + w / 2, cy + r, fill, out, 1.6, rx=1.5),
            rrect(cx - r, cy - w / 2, cx + r, cy + w / 2, fill, out, 1.6, rx=1.5),
            rrect(cx - w / 2 + 0.8, cy - w / 2 + 0.8, cx + w / 2 - 0.8, cy + w / 2 - 0.8, fill)]


def icon(name, els, defs=None, comment=None):
    write(f"sprites/items/{name}.svg", svg(64, 64, els, defs, comment))


def build():
    # --- currencies
    icon("item_gold", [circle(32, 33, 24, GOLD_DARK), circle(32, 31, 24, GOLD, GOLD_DARK, 2),
                       circle(32, 31, 18, "none", GOLD_DARK, 1.6, 'stroke-opacity="0.6"'),
                       poly(star(32, 32, 10, 4.2), GOLD_LIGHT, GOLD_DARK, 1.4),
                       path("M 16 24 Q 20 14 30 12", None, "#fff3c4", 3, 'stroke-linecap="round" opacity="0.8"')],
         comment="Gold: a coin with a star.")
    ruby = [(32, 6), (50, 18), (50, 42), (32, 58), (14, 42), (14, 18)]
    icon("item_red_gem", [poly(ruby, "#b3261e", "#5e0f0b", 2), poly([(32, 14), (43, 22), (43, 38), (32, 48), (21, 38), (21, 22)], RED),
                          poly([(32, 6), (50, 18), (43, 22), (32, 14)], "#ff8a7a"), poly([(14, 18), (32, 6), (32, 14), (21, 22)], "#ff6a5a"),
                          poly([(21, 22), (32, 14), (32, 27)], "#ffb3a6", extra='opacity="0.8"'),
                          poly([(32, 48), (43, 38), (50, 42), (32, 58)], "#8e1f1a"), poly(ruby, "none", "#5e0f0b", 2)],
         comment="Ruby (the red gem): a hexagonal cut.")
    dia = [(18, 10), (46, 10), (58, 24), (32, 57), (6, 24)]
    icon("item_blue_gem", [poly(dia, "#2f7fc1", "#133e66", 2), poly([(6, 24), (58, 24), (32, 57)], "#3f95d8"),
                           poly([(18, 10), (26, 24), (6, 24)], "#8fd0ff"), poly([(26, 24), (32, 10), (38, 24)], "#bfe6ff"),
                           poly([(46, 10), (58, 24), (38, 24)], "#5fb0ee"), poly([(26, 24), (38, 24), (32, 57)], "#65b6f2"),
                           line(18, 10, 46, 10, "#133e66", 2), poly(dia, "none", "#133e66", 2),
                           circle(22, 17, 2, "#ffffff", extra='opacity="0.9"')],
         comment="Diamond (the blue gem): a brilliant cut.")

    # --- in-level boosters, on framed badges
    b, d = badge("#7fd3ff", "gShieldTank")
    icon("item_shield_tank", b + [shield_shape(32, 33, 36, 40)] + mini_tank(32, 33, 0.8), d, "Booster: a shield on the player's tank.")
    b, d = badge("#7fd3ff", "gShieldHome")
    icon("item_shield_home", b + [shield_shape(32, 33, 38, 40)] + mini_bunker(32, 35, 0.85), d, "Booster: a shield on the headquarters.")
    b, d = badge(HEAL, "gHealthTank")
    icon("item_health_tank", b + mini_tank(26, 36, 0.85) + cross(42, 21, 9, 6), d, "Booster: heal the player's tank.")
    b, d = badge(HEAL, "gHealthHome")
    icon("item_health_home", b + mini_bunker(27, 39, 0.9) + cross(42, 21, 9, 6), d, "Booster: heal the headquarters.")
    b, d = badge(GOLD, "gStar")
    icon("item_star", b + [circle(32, 33, 19, YELLOW, extra='opacity="0.2"'), poly(star(32, 34, 20, 8.5), YELLOW, "#8a6a10", 2),
                           poly(star(32, 34, 10, 4.2), "#ffe27a"), circle(26, 26, 2, "#ffffff", extra='opacity="0.8"')], d,
         "Booster: stronger bullets.")
    b, d = badge("#bfe8ff", "gIce")
    flake = []
    for k in range(6):
        a = k * 60
        arm = [line(32, 32, 32, 13, "#e9f8ff", 3.4), line(32, 19, 27, 15, "#e9f8ff", 2.6), line(32, 19, 37, 15, "#e9f8ff", 2.6),
               line(32, 25, 28.5, 22, "#e9f8ff", 2.2), line(32, 25, 35.5, 22, "#e9f8ff", 2.2)]
        under = [line(32, 32, 32, 13, "#2f7fc1", 5.6), line(32, 19, 27, 15, "#2f7fc1", 4.6), line(32, 19, 37, 15, "#2f7fc1", 4.6),
                 line(32, 25, 28.5, 22, "#2f7fc1", 4.2), line(32, 25, 35.5, 22, "#2f7fc1", 4.2)]
        flake.append(group(under, f"rotate({a} 32 32)"))
        flake.append(group(arm, f"rotate({a} 32 32)"))
    icon("item_ice", b + flake[0::2] + flake[1::2] + [poly(ngon(32, 32, 5, 6, 0), "#bfe8ff", "#2f7fc1", 1.5)], d,
         "Booster: freeze every enemy.")
    b, d = badge(RED, "gAttack")
    icon("item_attack_enemies", b + [poly(star(32, 35, 21, 12, 9, -70), "#ff8a1f", "#9c2f12", 1.6, 'opacity="0.9"'),
                                     circle(30, 36, 12, "#2b2f35", "#0f1113", 2), rrect(33, 20, 40, 27, "#5d6873", "#0f1113", 1.5, rx=1),
                                     path("M 38 21 Q 42 14 47 15", None, "#8a6a4a", 2, 'stroke-linecap="round"'),
                                     poly(star(48, 14, 5, 2, 6), "#ffe27a", "#ff8a1f", 1), circle(26, 32, 3, "#8d97a3", extra='opacity="0.7"')], d,
         "Booster: a bomb that hurts every enemy.")
    b, d = badge(GOLD, "gLife")
    icon("item_life", b + mini_tank(28, 36, 1.0) + [path("M 44 28 C 33 21 34 12 39.5 12 C 42 12 43.5 14 44 15.5 C 44.5 14 46 12 48.5 12 C 54 12 55 21 44 28 Z", RED, RED_OUT, 1.6),
                                                      circle(40, 16, 1.6, "#ffffff", extra='opacity="0.8"')], d, "Booster: one more life (one more tank).")

    # --- the mission item: a glowing energy cell
    icon("item_collect_item", [circle(32, 32, 27, "#2fb3a3", extra='opacity="0.22"'), circle(32, 32, 21, "#2fb3a3", extra='opacity="0.2"'),
                               rrect(20, 10, 44, 16, "#5d6873", "#1f262d", 2, rx=2), rrect(20, 48, 44, 54, "#5d6873", "#1f262d", 2, rx=2),
                               rrect(22, 15, 42, 49, "#2fb3a3", "#0f4a43", 2, rx=5), rrect(26, 19, 38, 45, "#8fe8dc", rx=4),
                               poly([(33, 21), (27, 33), (32, 33), (30, 43), (37, 30), (32, 30)], "#e8ff5a", "#5d6a12", 1),
                               rect(23.5, 18, 2.5, 14, "#ffffff", rx=1.25, extra='opacity="0.6"')],
         comment="The mission item: a glowing energy cell to collect.")

    # --- spins: a prize wheel; the equipment one carries a gear, the pieces one a bolt
    def wheel(hub):
        cols = ["#d9453b", "#f2b632", "#3fb34f", "#2f7fc1", "#7b4bb3", "#e07a1f"]
        els = [circle(32, 34, 25, "#1d2a3a", "#0e151e", 2)]
        for i, c in enumerate(cols):
            a0, a1 = math.radians(-90 + i * 60), math.radians(-30 + i * 60)
            r = 21
            d = (f"M 32 34 L {f(32 + r * math.cos(a0))} {f(34 + r * math.sin(a0))} "
                 f"A {r} {r} 0 0 1 {f(32 + r * math.cos(a1))} {f(34 + r * math.sin(a1))} Z")
            els.append(path(d, c, "#0e151e", 1.2))
        for i in range(12):
            a = math.radians(i * 30)
            els.append(circle(32 + 23 * math.cos(a), 34 + 23 * math.sin(a), 1.2, "#ffe08a"))
        els += hub
        els.append(poly([(32, 16), (27, 4), (37, 4)], "#ffffff", "#0e151e", 1.6))
        return els
    gear = [circle(32, 34, 8.5, "#8a96a3", "#2c3440", 1.6)]
    for k in range(8):
        gear.append(group([rrect(30, 23.5, 34, 27.5, "#8a96a3", "#2c3440", 1.2, rx=0.8)], f"rotate({k * 45} 32 34)"))
    gear += [circle(32, 34, 8, "#8a96a3"), circle(32, 34, 3.2, "#2c3440")]
    icon("item_spin_equipment", wheel(gear), comment="A spin of the equipment wheel.")
    icon("item_spin", wheel([circle(32, 34, 7, "#ffe08a", GOLD_DARK, 1.6), poly(star(32, 34.3, 4.5, 1.9), GOLD_DARK)]),
         comment="A spin ticket: the prize wheel.")
    bolt = [circle(32, 34, 8, "#c3ccd6", "#2c3440", 1.6), poly(ngon(32, 34, 4.6, 6, 0), "#5d6873", "#2c3440", 1)]
    icon("item_spin_piece_of_equipment", wheel(bolt), comment="A spin of the equipment-piece wheel.")
