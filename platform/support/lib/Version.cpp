//===- Version.cpp - Version text of the Kelvo project ----------*- C++ -*-===//

#include "support/Version.h"

const char *kelvo::getKelvoVersion() { return KELVO_VERSION_STRING; }
