//===- ReductionUtils.cpp - Helpers for writing reductions ------*- C++ -*-===//

#include "reduce/ReductionUtils.h"

#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/StringSet.h"

using namespace kelvo;
using namespace kelvo::reduce;

//===----------------------------------------------------------------------===//
// MetasyntacticNameGenerator
//===----------------------------------------------------------------------===//

// clang-format off
const char *const MetasyntacticNameGenerator::names[48] = {
    "Foo",    "Bar",    "Baz",      "Qux",    "Quux",   "Quuux",  "Quuuux", "Quz",
    "Corge",  "Grault", "Bazola",   "Ztesch", "Thud",   "Grunt",  "Bletch", "Fum",
    "Fred",   "Jim",    "Sheila",   "Barney", "Flarp",  "Zxc",    "Spqr",   "Wombat",
    "Shme",   "Bongo",  "Spam",     "Eggs",   "Snork",  "Zot",    "Blarg",  "Wibble",
    "Toto",   "Titi",   "Tata",     "Tutu",   "Pippo",  "Pluto",  "Paperino", "Aap",
    "Noot",   "Mies",   "Oogle",    "Foogle", "Boogle", "Zork",   "Gork",   "Bork"};
// clang-format on

const char *MetasyntacticNameGenerator::getNextName() {
  if (nextNameIndex >= std::size(names))
    nextNameIndex = 0;
  return names[nextNameIndex++];
}

llvm::StringRef MetasyntacticNameGenerator::getNextName(Namespace &ns) {
  return ns.newName(getNextName());
}

bool MetasyntacticNameGenerator::isMetasyntacticName(llvm::StringRef name) {
  // Built once, under the guarded initialisation of function-local statics,
  // and only read afterwards.
  static const llvm::StringSet<> nameSet = [] {
    llvm::StringSet<> set;
    for (const char *word : names)
      set.insert(word);
    return set;
  }();
  return nameSet.contains(name.substr(0, name.find('_')));
}
