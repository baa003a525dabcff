//===- StandardStreams.cpp - Errors and standard output ---------*- C++ -*-===//

#include "reducer/StandardStreams.h"

#include "llvm/Support/WithColor.h"
#include "llvm/Support/raw_ostream.h"

using namespace kelvo::reducer;

int kelvo::reducer::reportFailure(const llvm::Twine &message) {
  // The constant result lets a caller report and return a failing exit status in one statement.
  llvm::WithColor::error(llvm::errs(), "kelvo-reduce") << message << "\n";
  return 1;
}

llvm::Error kelvo::reducer::flushStandardOutput(llvm::StringRef what) {
  // Buffered output may fail only when written, so the flush precedes the check.
  llvm::outs().flush();
  if (!llvm::outs().has_error())
    return llvm::Error::success();
  std::error_code error = llvm::outs().error();
  // An error left set would be fatal when the stream is destroyed.
  llvm::outs().clear_error();
  return llvm::createStringError("cannot write %s to standard output: %s",
                                 what.str().c_str(), error.message().c_str());
}
