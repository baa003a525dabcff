//===- ModuleVersion.cpp - A module with the bytes it is written as -------===//

#include "reducer/ModuleVersion.h"

#include "reducer/ModuleClone.h"
#include "reducer/ModulePrinter.h"

#include "reduce/Tester.h"
#include "llvm/Support/raw_ostream.h"

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;

// Drops the old module while `verified` still describes it; the flag is overwritten afterwards.
// Without the self check, that drop would destroy the very module to be moved.
ModuleVersion &ModuleVersion::operator=(ModuleVersion &&other) {
  if (this == &other)
    return *this;
  drop();
  module = std::move(other.module);
  bytes = std::move(other.bytes);
  // The reset leaves `other` with no bytes rather than a moved-from string.
  other.bytes.reset();
  key = other.key;
  verified = other.verified;
  return *this;
}

void ModuleVersion::setModule(OwningOpRef<ModuleOp> rebuilt,
                              bool rebuiltVerified) {
  // An unverified module is destroyed by the assignment below, on the calling thread.
  if (verified)
    eraseModule(module);
  module = std::move(rebuilt);
  verified = rebuiltVerified;
}

void ModuleVersion::setBytes(std::string written,
                             const ContentKey &writtenKey) {
  bytes = std::move(written);
  key = writtenKey;
}

LogicalResult ModuleVersion::render(CandidateFormat format, bool byTopLevelOp) {
  // Rendered aside, so that a failure leaves the previous bytes and key in place.
  std::string written;
  if (failed(renderModule(*module, format, byTopLevelOp, written)))
    return failure();
  key = fingerprintBytes(written);
  bytes = std::move(written);
  return success();
}

void ModuleVersion::drop() {
  // What does not verify may use values across its top-level operations,
  // which the threads that erase them would then share.
  if (verified)
    eraseModule(module);
  else
    module = nullptr;
  bytes.reset();
}

uint64_t kelvo::reducer::countOperations(ModuleOp module) {
  // The walk visits the module itself too, so an empty module counts 1.
  uint64_t count = 0;
  module->walk([&](Operation *) { ++count; });
  return count;
}

// Lifts each user to its ancestor in the defining block: an operation nested in `def` that uses
// its result lifts to `def` itself and counts. Block arguments and users outside that block are
// passed over.
bool kelvo::reducer::hasBackwardUse(Operation *root) {
  WalkResult result = root->walk([](Operation *op) {
    for (Value operand : op->getOperands()) {
      Operation *def = operand.getDefiningOp();
      Block *block = def ? def->getBlock() : nullptr;
      Operation *user = block ? block->findAncestorOpInBlock(*op) : nullptr;
      if (user && (user == def || user->isBeforeInBlock(def)))
        return WalkResult::interrupt();
    }
    return WalkResult::advance();
  });
  return result.wasInterrupted();
}
