"""Usage: check-report.py DOM JSON OUTPUT

Compares the page a browser rendered (DOM) with the JSON report of the
same run and its output file; prints what it found, one fact a line, and
exits non-zero on the first disagreement."""
import json
import os
import re
import sys
from html.parser import HTMLParser


class Page(HTMLParser):
    """Collects the charts with their markers, tick labels and legends, and
    the cells of the tables."""

    def __init__(self):
        super().__init__()
        self.charts = []
        self.markers = {}
        self.ticks = {}
        self.legends = {}
        self.tick = None
        self.legend = None
        self.entry = None
        self.tables = {}
        self.table = None
        self.row = None
        self.cell = None
        self.final_bytes = None
        self.in_final = False
        self.scientific = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        for value in attrs.values():
            if value and re.search(r"\d[eE][-+]?\d", value):
                self.scientific.append("%s %s" % (tag, value))
        kind = attrs.get("class")
        if tag == "svg" and attrs.get("id"):
            chart = attrs["id"]
            self.charts.append(chart)
            self.markers[chart] = []
            self.ticks[chart] = {"x-tick": [], "y-tick": []}
        elif kind == "change":
            self.markers[self.charts[-1]].append(
                (attrs["data-reduction"], marker_of(tag, attrs)))
        elif tag == "text" and kind in ("x-tick", "y-tick"):
            self.tick = kind
            self.ticks[self.charts[-1]][kind].append("")
        elif tag == "ul" and kind == "legend":
            self.legend = attrs["id"]
            self.legends[self.legend] = []
        elif tag == "li" and self.legend:
            self.entry = [attrs["data-reduction"], None, ""]
            self.legends[self.legend].append(self.entry)
        elif kind == "key" and self.entry:
            self.entry[1] = marker_of(tag, attrs)
        elif tag == "table":
            self.table = attrs.get("id")
            self.tables[self.table] = []
        elif tag == "tr" and self.table:
            self.row = []
            self.tables[self.table].append(self.row)
        elif tag in ("td", "th") and self.row is not None:
            self.cell = ""
            self.in_final = attrs.get("id") == "final-bytes"

    def handle_endtag(self, tag):
        if tag == "text":
            self.tick = None
        elif tag == "li":
            self.entry = None
        elif tag == "ul":
            self.legend = None
        elif tag in ("td", "th") and self.cell is not None:
            self.row.append(self.cell.strip())
            if self.in_final:
                self.final_bytes = int(self.cell.split()[0])
            self.cell = None
        elif tag == "table":
            self.table = None

    def handle_data(self, data):
        if self.tick:
            self.ticks[self.charts[-1]][self.tick][-1] += data
        if self.entry:
            self.entry[2] += data
        if self.cell is not None:
            self.cell += data


def marker_of(tag, attrs):
    """What tells a marker apart: its shape and colour."""
    shape = tag if tag != "path" else "path-%d" % attrs["d"].count("L")
    return shape + " " + attrs["fill"]


def fail(message):
    print("MISMATCH: " + message)
    sys.exit(1)


page = Page()
with open(sys.argv[1]) as dom:
    page.feed(dom.read())
with open(sys.argv[2]) as figures:
    report = json.load(figures)

print("charts: " + " ".join(page.charts))
changes = len(report["changes"])
print("dots per chart: %s, changes: %d"
      % (" ".join(str(len(page.markers[c])) for c in page.charts), changes))
if any(len(page.markers[c]) != changes for c in page.charts):
    fail("a chart does not mark every kept change")
if page.scientific:
    fail("numbers in scientific notation: " + "; ".join(page.scientific[:3]))

# Each axis has five labelled ticks or more, each label a plain number.
for chart in page.charts:
    for axis, labels in page.ticks[chart].items():
        if len(labels) < 5:
            fail("%s's %s labels: %s" % (chart, axis, labels))
        if not all(re.fullmatch(r"\d+(\.\d+)?[kMG]?", label) for label in labels):
            fail("%s's %s labels: %s" % (chart, axis, labels))
print("tick labels per axis: at least %d"
      % min(len(l) for c in page.charts for l in page.ticks[c].values()))

# The legend beside each chart names the reductions that kept something,
# in the table's order, with their number of kept changes and a marker of
# their own, the one their changes are drawn with.
keeping = [(r["name"], r["kept"]) for r in report["reductions"] if r["kept"]]
for chart in page.charts:
    legend = page.legends.get(chart + "-legend", [])
    shown = [(name, int(re.search(r"\((\d+)\)", text).group(1)))
             for name, _, text in legend]
    if shown != keeping:
        fail("%s's legend %s, not %s" % (chart, shown, keeping))
    marker_of_reduction = {name: marker for name, marker, _ in legend}
    if len(set(marker_of_reduction.values())) != len(legend):
        fail("%s's legend gives two reductions one marker" % chart)
    for reduction, marker in page.markers[chart]:
        if marker_of_reduction.get(reduction) != marker:
            fail("a change of %s is drawn as %s, not as in the legend"
                 % (reduction, marker))
print("legend: %d reductions that kept something, each its own marker"
      % len(keeping))

rows = page.tables["reductions"][1:]
for row, reduction in zip(rows, report["reductions"]):
    name, tried, tests, kept = row[0], int(row[1]), int(row[2]), int(row[3])
    expected = (reduction["name"], reduction["tried"], reduction["tests"],
                reduction["kept"])
    if (name, tried, tests, kept) != expected:
        fail("row %s differs from %s" % (row, expected))
if len(rows) != len(report["reductions"]):
    fail("the table has %d rows, the JSON %d reductions"
         % (len(rows), len(report["reductions"])))
print("reductions in the table: %d, as in the JSON" % len(rows))

written = os.path.getsize(sys.argv[3])
if page.final_bytes != report["output"]["bytes"] or page.final_bytes != written:
    fail("final size %s, JSON %s, file %d"
         % (page.final_bytes, report["output"]["bytes"], written))
print("final size: %d bytes, as written" % written)
