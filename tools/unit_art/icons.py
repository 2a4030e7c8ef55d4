"""Portraits of every unit kind for menus and target lists: the whole figure in one picture,
a cell large (bosses shrunk to fit). Allies face up; enemies and aliens face the player."""
from svgkit import *
import tanks, aliens, structures


def inner(svg_text):
    return svg_text.split("\n", 1)[1].rsplit("</svg>", 1)[0].strip()


def portrait(name, size, body_svg, comment):
    out = (f'<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 {size} {size}">\n'
           f"  <!-- {comment} -->\n  {inner(body_svg)}\n</svg>\n")
    write(f"sprites/items/units/{name}.svg", out)


def build():
    for fn in tanks.ALL:
        t = fn()
        view = "a" if t.pal is tanks.ALLY else "c"
        portrait(f"icon_{t.rig}", t.size, t.whole_svg(view), t.title.split(":")[0] + ", whole.")
    for fn in aliens.ALL:
        a = fn()
        portrait(f"icon_{a.low}", 64, a.whole_svg("Front"), a.title.split(":")[0] + ", whole.")
    body = svg(64, 64, structures.amb_body_elems())
    wheels = structures.amb_wheels("a", 0)
    portrait("icon_ambulance", 64, svg(64, 64, [inner(wheels), inner(structures.amb_body("a")), inner(structures.amb_siren("a", 2))]),
             "The ambulance, whole.")
    portrait("icon_headquarters", 64, svg(64, 64, structures.bunker() + structures.flag(0)), "The headquarters, whole.")
