"""Usage: apply-diffs.py START DIFFS SAVED...

Applies the unified diffs of DIFFS, one kept change after another, to the
text of START, and compares the text after each change with the next SAVED
file; prints the number of changes that matched, exits non-zero on the
first that does not."""
import re
import sys

# mlir-opt ends the file with a newline, which the reducer's printing has not.
with open(sys.argv[1]) as start:
    lines = start.read().removesuffix("\n").split("\n")
with open(sys.argv[2]) as stream:
    diff = stream.read().split("\n")
saved = sys.argv[3:]

changes = []
i = 0
while i < len(diff):
    if diff[i].startswith("--- "):
        changes.append([])
        i += 2
        continue
    match = re.match(r"@@ -(\d+),(\d+) \+(\d+),(\d+) @@$", diff[i])
    if match:
        changes[-1].append((int(match.group(1)), [], []))
        i += 1
        continue
    if diff[i] and changes and changes[-1]:
        kind, text = diff[i][0], diff[i][1:]
        _, old, new = changes[-1][-1]
        if kind in " -":
            old.append(text)
        if kind in " +":
            new.append(text)
    i += 1

if len(changes) != len(saved):
    print("MISMATCH: %d diffs, %d saved modules" % (len(changes), len(saved)))
    sys.exit(1)
for number, (hunks, path) in enumerate(zip(changes, saved), 1):
    shift = 0
    for start, old, new in hunks:
        at = max(start - 1, 0) + shift
        if lines[at:at + len(old)] != old:
            print("MISMATCH: change %d does not apply at line %d" % (number, start))
            sys.exit(1)
        lines[at:at + len(old)] = new
        shift += len(new) - len(old)
    with open(path) as expected:
        if "\n".join(lines) != expected.read():
            print("MISMATCH: change %d does not give %s" % (number, path))
            sys.exit(1)
print("changes applied: %d" % len(changes))
