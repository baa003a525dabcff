//===- LineDiff.cpp - Unified diffs of printed modules ----------*- C++ -*-===//

#include "reducer/LineDiff.h"

#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/SmallVector.h"

#include <algorithm>
#include <vector>

using namespace kelvo::reducer;

/// The largest middle, in line pairs, whose common subsequence is searched.
static constexpr size_t maxTableCells = size_t(1) << 22;

namespace {
/// One line of the diff: kept (' '), removed ('-') or added ('+'), with its
/// line numbers before and after (0-based).
struct DiffLine {
  char kind;
  llvm::StringRef text;
  size_t beforeLine, afterLine;
};
} // namespace

/// Returns the lines of `a` and `b` aligned by a longest common
/// subsequence.
static std::vector<DiffLine> alignLines(llvm::ArrayRef<llvm::StringRef> a,
                                        llvm::ArrayRef<llvm::StringRef> b) {
  std::vector<DiffLine> lines;
  size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head])
    ++head;
  size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head &&
         a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
    ++tail;
  for (size_t i = 0; i < head; ++i)
    lines.push_back({' ', a[i], i, i});

  size_t n = a.size() - head - tail, m = b.size() - head - tail;
  auto ai = [&](size_t i) { return a[head + i]; };
  auto bj = [&](size_t j) { return b[head + j]; };
  if ((n + 1) * (m + 1) > maxTableCells) {
    for (size_t i = 0; i < n; ++i)
      lines.push_back({'-', ai(i), head + i, head});
    for (size_t j = 0; j < m; ++j)
      lines.push_back({'+', bj(j), head + n, head + j});
  } else {
    // lengths[i][j]: the longest common subsequence of the middles' ends
    // from i and j on.
    std::vector<uint32_t> lengths((n + 1) * (m + 1), 0);
    auto at = [&](size_t i, size_t j) -> uint32_t & {
      return lengths[i * (m + 1) + j];
    };
    for (size_t i = n; i-- > 0;)
      for (size_t j = m; j-- > 0;)
        at(i, j) = ai(i) == bj(j) ? at(i + 1, j + 1) + 1
                                  : std::max(at(i + 1, j), at(i, j + 1));
    size_t i = 0, j = 0;
    while (i < n || j < m) {
      if (i < n && j < m && ai(i) == bj(j)) {
        lines.push_back({' ', ai(i), head + i, head + j});
        ++i, ++j;
      } else if (j == m || (i < n && at(i + 1, j) >= at(i, j + 1))) {
        lines.push_back({'-', ai(i), head + i, head + j});
        ++i;
      } else {
        lines.push_back({'+', bj(j), head + i, head + j});
        ++j;
      }
    }
  }
  for (size_t k = 0; k < tail; ++k)
    lines.push_back({' ', a[a.size() - tail + k], a.size() - tail + k,
                     b.size() - tail + k});
  return lines;
}

void kelvo::reducer::printUnifiedDiff(llvm::StringRef before,
                                      llvm::StringRef after,
                                      llvm::StringRef beforeName,
                                      llvm::StringRef afterName,
                                      llvm::raw_ostream &os, unsigned context) {
  if (before == after)
    return;
  llvm::SmallVector<llvm::StringRef, 0> a, b;
  before.split(a, '\n');
  after.split(b, '\n');
  std::vector<DiffLine> lines = alignLines(a, b);
  os << "--- " << beforeName << "\n+++ " << afterName << "\n";
  size_t k = 0;
  while (k < lines.size()) {
    if (lines[k].kind == ' ') {
      ++k;
      continue;
    }
    // A hunk: this change with its context, merged with the next change
    // while their contexts touch.
    size_t start = k >= context ? k - context : 0;
    size_t end = k;
    while (true) {
      while (end < lines.size() && lines[end].kind != ' ')
        ++end;
      size_t next = end;
      while (next < lines.size() && lines[next].kind == ' ' &&
             next - end < 2 * context)
        ++next;
      if (next < lines.size() && lines[next].kind != ' ') {
        end = next;
        continue;
      }
      end = std::min(lines.size(), end + context);
      break;
    }
    size_t beforeCount = 0, afterCount = 0;
    for (size_t i = start; i < end; ++i) {
      beforeCount += lines[i].kind != '+';
      afterCount += lines[i].kind != '-';
    }
    size_t beforeStart = lines[start].beforeLine + (beforeCount ? 1 : 0);
    size_t afterStart = lines[start].afterLine + (afterCount ? 1 : 0);
    os << "@@ -" << beforeStart << "," << beforeCount << " +" << afterStart
       << "," << afterCount << " @@\n";
    for (size_t i = start; i < end; ++i)
      os << lines[i].kind << lines[i].text << "\n";
    k = end;
  }
}
