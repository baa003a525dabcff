"""Usage: check-report.py DOM JSON OUTPUT

Compares the page a browser rendered (DOM) with the JSON report of the
same run and its output file; prints what it found, one fact a line, and
exits non-zero on the first disagreement."""
import json
import os
import sys
from html.parser import HTMLParser


class Page(HTMLParser):
    """Collects the charts, their dots and the cells of the tables."""

    def __init__(self):
        super().__init__()
        self.charts = []
        self.dots = {}
        self.tables = {}
        self.table = None
        self.row = None
        self.cell = None
        self.final_bytes = None
        self.in_final = False

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "svg":
            self.charts.append(attrs.get("id"))
            self.dots[attrs.get("id")] = 0
        elif tag == "circle" and attrs.get("class") == "change":
            self.dots[self.charts[-1]] += 1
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
        if tag in ("td", "th") and self.cell is not None:
            self.row.append(self.cell.strip())
            if self.in_final:
                self.final_bytes = int(self.cell.split()[0])
            self.cell = None
        elif tag == "table":
            self.table = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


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
      % (" ".join(str(page.dots[c]) for c in page.charts), changes))
if any(page.dots[c] != changes for c in page.charts):
    fail("a chart does not mark every kept change")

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
