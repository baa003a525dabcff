//===- ModulePrinter.cpp - Printing a module on several threads -----------===//

#include "reducer/ModulePrinter.h"

#include "reducer/ModuleClone.h"

#include "mlir/IR/AttrTypeSubElements.h"
#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/OpImplementation.h"
#include "reduce/Tester.h"
#include "llvm/Support/raw_ostream.h"

#include <atomic>
#include <vector>

using namespace mlir;
using namespace kelvo;
using namespace kelvo::reducer;

/// The flags `writeCandidate` prints a module that verified with, for one of
/// its operations printed apart.
static OpPrintingFlags apartFlags() {
  return OpPrintingFlags().assumeVerified().useLocalScope();
}

/// Returns whether the printer gives `attr` or `type` an alias, which it
/// writes once at the top of the module.
template <typename AttrOrType, typename SelfInterface>
static bool hasAlias(AttrOrType value, llvm::raw_ostream &scratch) {
  if (auto self = dyn_cast<SelfInterface>(value))
    if (self.getAlias(scratch) != OpAsmAliasResult::NoAlias)
      return true;
  auto *dialectHook =
      value.getDialect()
          .template getRegisteredInterface<OpAsmDialectInterface>();
  return dialectHook &&
         dialectHook->getAlias(value, scratch) != OpAsmAliasResult::NoAlias;
}

/// Returns whether `root` holds nothing that the printer writes once for the
/// whole module, or numbers across it: an alias, a distinct attribute, a
/// resource. Locations do not count: candidates are printed without them.
static bool printsAlone(Operation *root) {
  std::string scratchText;
  llvm::raw_string_ostream scratch(scratchText);
  AttrTypeWalker walker;
  walker.addWalk([&](Attribute attr) {
    if (isa<DistinctAttr, DenseResourceElementsAttr>(attr) ||
        hasAlias<Attribute, OpAsmAttrInterface>(attr, scratch))
      return WalkResult::interrupt();
    return WalkResult::advance();
  });
  walker.addWalk([&](Type type) {
    if (hasAlias<Type, OpAsmTypeInterface>(type, scratch))
      return WalkResult::interrupt();
    // A buffer prints no identity layout, whose map would count as an
    // alias: only its element type and memory space are looked at.
    if (auto memref = dyn_cast<MemRefType>(type);
        memref && memref.getLayout().isIdentity()) {
      if (walker.walk<WalkOrder::PreOrder>(memref.getElementType())
              .wasInterrupted() ||
          (memref.getMemorySpace() &&
           walker.walk<WalkOrder::PreOrder>(memref.getMemorySpace())
               .wasInterrupted()))
        return WalkResult::interrupt();
      return WalkResult::skip();
    }
    return WalkResult::advance();
  });
  auto visit = [&](auto value) {
    return walker.walk<WalkOrder::PreOrder>(value).wasInterrupted()
               ? WalkResult::interrupt()
               : WalkResult::advance();
  };
  WalkResult result = root->walk([&](Operation *op) {
    if (visit(op->getRawDictionaryAttrs()).wasInterrupted())
      return WalkResult::interrupt();
    if (std::optional<RegisteredOperationName> info = op->getRegisteredInfo())
      for (StringAttr name : info->getAttributeNames())
        if (std::optional<Attribute> inherent = op->getInherentAttr(name))
          if (*inherent && visit(*inherent).wasInterrupted())
            return WalkResult::interrupt();
    for (Type type : op->getResultTypes())
      if (visit(type).wasInterrupted())
        return WalkResult::interrupt();
    for (Region &region : op->getRegions())
      for (Block &block : region)
        for (BlockArgument argument : block.getArguments())
          if (visit(argument.getType()).wasInterrupted())
            return WalkResult::interrupt();
    return WalkResult::advance();
  });
  return !result.wasInterrupted();
}

/// Prints `op` as it stands in the body of the module: each line indented by
/// two spaces, the last one ended.
static void printIndented(Operation *op, std::string &text) {
  std::string alone;
  {
    llvm::raw_string_ostream os(alone);
    op->print(os, apartFlags());
  }
  text.reserve(alone.size() + alone.size() / 8 + 3);
  bool lineStart = true;
  for (char c : alone) {
    if (lineStart && c != '\n')
      text += "  ";
    text += c;
    lineStart = c == '\n';
  }
  text += '\n';
}

/// Prints `module` as `printByTopLevelOp` does, handing the text to `write`
/// in consecutive parts; fails before the first part where it cannot.
static LogicalResult
printApart(ModuleOp module, llvm::function_ref<void(llvm::StringRef)> write) {
  std::vector<Operation *> ops = getSeparableTopLevelOps(module);
  if (ops.empty())
    return failure();
  std::atomic<bool> alone{true};
  forEachSeparableOp(ops, [&](size_t i) {
    if (alone.load(std::memory_order_relaxed) && !printsAlone(ops[i]))
      alone = false;
  });
  // The module itself may hold what the printer writes once, too.
  OwningOpRef<ModuleOp> shell(cast<ModuleOp>(module->cloneWithoutRegions()));
  if (!alone || !printsAlone(*shell))
    return failure();
  // The module around its operations, as an empty one prints: "module", its
  // attributes, "{" and a line break, then "}" and a line break.
  shell->getBodyRegion().push_back(new Block);
  std::string frame;
  {
    llvm::raw_string_ostream os(frame);
    shell->print(os, OpPrintingFlags().assumeVerified());
  }
  llvm::StringRef close = "}\n";
  if (!llvm::StringRef(frame).ends_with(close))
    return failure();
  write(llvm::StringRef(frame).drop_back(close.size()));
  // In waves, so that the text of only a few operations waits beside the
  // text written.
  constexpr size_t opsPerWave = 1024;
  std::vector<std::string> pieces(std::min(opsPerWave, ops.size()));
  for (size_t begin = 0; begin < ops.size(); begin += opsPerWave) {
    ArrayRef<Operation *> wave =
        ArrayRef(ops).slice(begin, std::min(opsPerWave, ops.size() - begin));
    forEachSeparableOp(wave, [&](size_t i) {
      pieces[i].clear();
      printIndented(wave[i], pieces[i]);
    });
    for (size_t i = 0; i < wave.size(); ++i)
      write(pieces[i]);
  }
  write(close);
  return success();
}

LogicalResult kelvo::reducer::printByTopLevelOp(ModuleOp module,
                                                std::string &text) {
  return printApart(module, [&](llvm::StringRef part) { text += part; });
}

namespace {
/// A stream that tells whether what is written to it reads `expected`.
class ComparingStream : public llvm::raw_ostream {
public:
  explicit ComparingStream(llvm::StringRef expected) : expected(expected) {}
  ~ComparingStream() override { flush(); }

  bool readsExpected() {
    flush();
    return same && at == expected.size();
  }

private:
  void write_impl(const char *data, size_t size) override {
    same = same && expected.substr(at).starts_with(llvm::StringRef(data, size));
    at += size;
  }
  uint64_t current_pos() const override { return at; }

  llvm::StringRef expected;
  size_t at = 0;
  bool same = true;
};
} // namespace

bool kelvo::reducer::printsWholeAs(ModuleOp module, llvm::StringRef text) {
  ComparingStream os(text);
  return succeeded(writeCandidate(module, os, /*bytecode=*/false,
                                  /*assumeVerified=*/true)) &&
         os.readsExpected();
}

/// Writes `module` into `bytes` as `renderModule` does, but for their room.
static LogicalResult renderInto(ModuleOp module, CandidateFormat format,
                                bool byTopLevelOp, std::string &bytes) {
  if (format == CandidateFormat::Text && byTopLevelOp &&
      succeeded(printByTopLevelOp(module, bytes)))
    return success();
  llvm::raw_string_ostream os(bytes);
  return writeCandidate(module, os, format == CandidateFormat::Bytecode,
                        /*assumeVerified=*/true);
}

LogicalResult kelvo::reducer::renderModule(ModuleOp module,
                                           CandidateFormat format,
                                           bool byTopLevelOp,
                                           std::string &bytes,
                                           uint64_t sizeHint) {
  // Text that grows by doubling may leave as much room as it takes; the
  // bytes of a large module are held while it is judged, and as the best.
  bytes.reserve(bytes.size() + sizeHint);
  LogicalResult rendered = renderInto(module, format, byTopLevelOp, bytes);
  if (bytes.capacity() - bytes.size() > bytes.size() / 4)
    bytes.shrink_to_fit();
  return rendered;
}
