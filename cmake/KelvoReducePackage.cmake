#===- KelvoReducePackage.cmake - Debian package of the install tree ------===#
#
# `cpack -G DEB` in the build folder makes kelvo-reduce_<version>_<arch>.deb:
# the libraries, their headers, the CMake package, kelvo-reduce and its
# documentation, installed under /usr.
#
#===------------------------------------------------------------------------===#

set(CPACK_PACKAGE_NAME "kelvo-reduce")
set(CPACK_PACKAGE_VENDOR "Kelvo")
set(CPACK_PACKAGE_CONTACT "Kelvo Reduce developers <kelvo-reduce@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Test-case reducer for hardware designs held in MLIR")
set(CPACK_PACKAGE_DESCRIPTION
    "kelvo-reduce shrinks an MLIR module while an interestingness script keeps
reporting the behaviour hunted. The package also holds libKELVOReduceLib,
the library of reductions and the script runner it is built on, with its
headers and the CMake package KelvoReduce to build reducers against it.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "devel")
# The programs and libraries link libMLIR and libLLVM; the CMake package finds
# MLIR's, whose exported targets name the MLIR tools and static libraries, so
# it needs the development packages and the MLIR tools as well.
set(KELVO_LLVM_MAJOR ${LLVM_VERSION_MAJOR})
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libgcc-s1, libllvm${KELVO_LLVM_MAJOR}, libmlir-${KELVO_LLVM_MAJOR}, llvm-${KELVO_LLVM_MAJOR}-dev, libmlir-${KELVO_LLVM_MAJOR}-dev, mlir-${KELVO_LLVM_MAJOR}-tools")

include(CPack)
