//===- SpeculationWindow.cpp - Candidates judged ahead of time -*- C++ -*-===//

#include "reducer/SpeculationWindow.h"

#include "llvm/ADT/STLExtras.h"

#include <algorithm>
#include <thread>

using namespace kelvo;
using namespace kelvo::reducer;

SpeculationWindow::~SpeculationWindow() {
  for (auto &candidate : window)
    if (candidate->pending.valid())
      candidate->pending.wait();
  // No validity check here: abandon() moves over only candidates whose future is valid.
  for (auto &candidate : drained)
    candidate->pending.wait();
}

bool SpeculationWindow::wantsMore(unsigned active) const {
  // A lone settled front is resolved first, as its verdict may empty the window.
  return window.size() < ahead && active < jobs &&
         !(window.size() == 1 && window.front()->isSettled());
}

const SearchState &
SpeculationWindow::nextBase(const SearchState &current) const {
  // The newest candidate's `next` must be set before this is called, as it is dereferenced
  // unchecked.
  return window.empty() ? current : *window.back()->next;
}

void SpeculationWindow::push(std::unique_ptr<Candidate> candidate) {
  window.push_back(std::move(candidate));
}

// The window must not be empty. Each expected verdict doubles the depth up to `jobs`: with 6 jobs
// it goes 1, 2, 4, 6. An unexpected one abandons the rest and returns to 1.
std::unique_ptr<Candidate> SpeculationWindow::resolveFront(bool kept) {
  std::unique_ptr<Candidate> resolved = std::move(window.front());
  window.pop_front();
  if (kept == resolved->expectedKept) {
    ahead = std::min(jobs, ahead * 2);
  } else {
    abandon();
  }
  // Set after abandon(), which resets it to false.
  lastKept = kept;
  return resolved;
}

void SpeculationWindow::abandon() {
  for (auto &candidate : window)
    if (candidate->pending.valid())
      drained.push_back(std::move(candidate));
  // Also destroys the candidates without a valid future and the null pointers left by the moves.
  window.clear();
  ahead = 1;
  lastKept = false;
}

// Removes the candidates whose tests have ended, without waiting for the others. Their verdicts
// are dropped, except that the first one that is none gives its reason as the failure.
std::optional<std::string> SpeculationWindow::reapDrained() {
  std::optional<std::string> failure;
  llvm::erase_if(drained, [&](std::unique_ptr<Candidate> &candidate) {
    if (!candidate->poll(cache, std::chrono::milliseconds(0)))
      return false;
    if (candidate->verdict->isNone() && !failure)
      failure = candidate->verdict->reason;
    return true;
  });
  return failure;
}

std::optional<std::string> SpeculationWindow::waitForDrained() {
  // A worker may still be counted as active for a moment after its verdict
  // is out.
  if (drained.empty())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  else
    (void)isReady(drained.front()->pending, std::chrono::milliseconds(50));
  return reapDrained();
}
