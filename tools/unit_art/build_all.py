import sys, os
sys.path.insert(0, os.path.dirname(__file__))
import svgkit, tanks, aliens, structures, fx, items, icons
which = sys.argv[1:] or ["tanks", "aliens", "structures", "fx", "items", "icons"]
for m in which:
    globals()[m].build()
print(len(svgkit.written), "files")
