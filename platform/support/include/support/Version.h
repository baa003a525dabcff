//===- Version.h - Version text of the Kelvo project ------------*- C++ -*-===//
//
// Stand-in for the project's support library: only the version text that
// tools record as the producer of the files they write.
//
//===----------------------------------------------------------------------===//

#ifndef KELVO_SUPPORT_VERSION_H
#define KELVO_SUPPORT_VERSION_H

namespace kelvo {

/// Returns the project's version text, such as "Kelvo 0.1.0". The text is a
/// static NUL-terminated string that lives as long as the program.
const char *getKelvoVersion();

} // namespace kelvo

#endif // KELVO_SUPPORT_VERSION_H
