//===- SymbolErasures.cpp - What erasures and the search share ------------===//

#include "common/SymbolErasures.h"

using namespace kelvo;

ErasurePlan::~ErasurePlan() = default;
