#!/usr/bin/env python3
# ===- text-reduce.py - A generic delta-debugging text reducer -------------===#
#
# Usage: text-reduce.py INPUT --test SCRIPT [--test-arg A]... -o OUTPUT
#                       [--time-limit SECONDS]
#
# The baseline that kelvo-reduce is compared against: it knows nothing about
# MLIR. It runs ddmin (Zeller and Hildebrandt) over the lines of the file,
# then over the whitespace-separated tokens of each line, and repeats both
# until a whole pass removes nothing. The script gets the candidate path as
# its last argument; exit status 0 means interesting.
#
# ddmin here tests complements: at granularity n it tries the file without
# each of its n chunks. (Subsets are only worth testing at n = 2, where they
# are the complements.) After a success it goes on from the same chunk
# instead of starting over, and halves the granularity only when a whole
# sweep removed nothing. Every candidate's text is hashed, so a text seen
# before is answered from memory instead of running the script again.
#
# The best result so far is written to OUTPUT after every improvement, so an
# interrupted or timed-out run still leaves its result.
#
# ===-----------------------------------------------------------------------===#
import argparse
import hashlib
import os
import subprocess
import sys
import tempfile
import time


class OutOfTime(Exception):
    pass


class Reducer:
    def __init__(self, args):
        self.command = [args.test] + args.test_arg
        self.output = args.o
        self.deadline = time.monotonic() + args.time_limit if args.time_limit else None
        self.seen = {}
        self.runs = 0
        self.hits = 0
        self.best_size = None
        self.folder = tempfile.mkdtemp(prefix="text-reduce-")

    def interesting(self, text):
        key = hashlib.sha1(text.encode()).digest()
        if key in self.seen:
            self.hits += 1
            return self.seen[key]
        if self.deadline is not None and time.monotonic() > self.deadline:
            raise OutOfTime()
        path = os.path.join(self.folder, f"candidate-{self.runs}.mlir")
        with open(path, "w") as f:
            f.write(text)
        self.runs += 1
        status = subprocess.run(self.command + [path], stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
        os.unlink(path)
        verdict = status == 0
        self.seen[key] = verdict
        if verdict:
            self.keep(text)
        return verdict

    def keep(self, text):
        if self.best_size is not None and len(text) >= self.best_size:
            return
        self.best_size = len(text)
        temporary = self.output + ".tmp"
        with open(temporary, "w") as f:
            f.write(text)
        os.replace(temporary, self.output)

    def ddmin(self, items, render):
        """Removes items while `render(items)` stays interesting."""
        n = 2
        while len(items) >= 2:
            size = len(items)
            chunk = max(1, size // n)
            removed = False
            start = 0
            while start < len(items):
                candidate = items[:start] + items[start + chunk:]
                if candidate and self.interesting(render(candidate)):
                    items = candidate
                    removed = True
                else:
                    start += chunk
            if removed:
                n = max(2, n - 1)
                continue
            if chunk == 1:
                break
            n = min(2 * n, len(items))
        return items

    def reduce_lines(self, lines):
        return self.ddmin(lines, lambda ls: "".join(ls))

    def reduce_tokens(self, lines):
        index = 0
        while index < len(lines):
            line = lines[index]
            body = line.rstrip("\n")
            newline = line[len(body):]
            indent = body[: len(body) - len(body.lstrip())]
            tokens = body.split()
            if len(tokens) >= 2:
                before, after = lines[:index], lines[index + 1:]

                def render(ts):
                    return "".join(before) + indent + " ".join(ts) + newline + "".join(after)

                kept = self.ddmin(tokens, render)
                lines = before + [indent + " ".join(kept) + newline] + after
            index += 1
        return lines

    def run(self, text):
        if not self.interesting(text):
            sys.exit("text-reduce.py: the input is not interesting")
        lines = text.splitlines(keepends=True)
        rounds = 0
        timed_out = False
        try:
            while True:
                rounds += 1
                before = "".join(lines)
                lines = self.reduce_lines(lines)
                lines = self.reduce_tokens(lines)
                if "".join(lines) == before:
                    break
        except OutOfTime:
            timed_out = True
        os.rmdir(self.folder)
        state = "out of time" if timed_out else "done"
        print(f"text-reduce: {state} after {rounds} rounds; size {len(text)} -> "
              f"{self.best_size} bytes; tests run: {self.runs}, cache hits: {self.hits}",
              file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(
        description="A generic delta-debugging text reducer (lines, then tokens).")
    parser.add_argument("input")
    parser.add_argument("--test", required=True)
    parser.add_argument("--test-arg", action="append", default=[])
    parser.add_argument("-o", required=True)
    parser.add_argument("--time-limit", type=float, default=0,
                        help="stop testing after this many seconds (0: no limit)")
    args = parser.parse_args()
    with open(args.input) as f:
        text = f.read()
    Reducer(args).run(text)


if __name__ == "__main__":
    main()
