#===- KelvoReducePackage.cmake - Debian packages of the install tree -----===#
#
# `cpack -G DEB` in the build folder makes two packages, installed under
# /usr, as Debian ships a tool with a library:
#
#   kelvo-reduce_<version>_<arch>.deb      the `runtime` component: the
#     command, its shared libraries, the manual page, the completion, the
#     recipes and the documentation; it needs only the LLVM and MLIR
#     libraries
#   kelvo-reduce-dev_<version>_<arch>.deb  the `development` component: the
#     headers, the libraries' link names and the CMake package, for building
#     reducers and plugins of one's own
#
#===------------------------------------------------------------------------===#

set(CPACK_PACKAGE_NAME "kelvo-reduce")
set(CPACK_PACKAGE_VENDOR "Kelvo")
set(CPACK_PACKAGE_CONTACT "Kelvo Reduce developers <kelvo-reduce@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Each package's description starts with its own summary line, so the
# package-wide summary, which CPack would put before both, stays unset.

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME "kelvo-reduce")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION "devel")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
    "Test-case reducer for hardware designs held in MLIR
kelvo-reduce shrinks an MLIR module while an interestingness script keeps
reporting the behaviour hunted. The package holds the command with its
manual page and bash completion, the scripts of its recipes for hunting a
crash, a hang, a miscompile or a diagnostic, and the shared libraries it is
built on.")
# The program and the package's libraries link the C and C++ runtimes and
# the shared libLLVM and libMLIR, nothing else. (dpkg-shlibdeps would miss
# libLLVM: the run path finds it first as a link that only the development
# package has.)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS
    "libc6, libstdc++6, libgcc-s1, libllvm${LLVM_VERSION_MAJOR}, libmlir-${LLVM_VERSION_MAJOR}")
# A shlibs file, so that the packages of reducers and plugins built on the
# libraries depend on this package through dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME "kelvo-reduce-dev")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION "libdevel")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
    "Test-case reducer for hardware designs held in MLIR (development files)
Headers and the CMake package KelvoReduce for building a reducer of one's
own on the libraries of kelvo-reduce (libKELVOReduceLib, the library of
reductions and the script runner, and libKelvoReducer, the whole command
line), or a plugin with a dialect's reductions for kelvo-reduce.")
# The CMake package finds MLIR's, whose exported targets name the MLIR
# tools and static libraries; it needs the development packages and the
# MLIR tools, and the libraries of exactly this release.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "kelvo-reduce (= ${PROJECT_VERSION}), llvm-${LLVM_VERSION_MAJOR}-dev, libmlir-${LLVM_VERSION_MAJOR}-dev, mlir-${LLVM_VERSION_MAJOR}-tools")

include(CPack)
