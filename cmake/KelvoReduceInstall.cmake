#===- KelvoReduceInstall.cmake - Install tree and package config ---------===#
#
# Installs the libraries with their headers and an exported package, so that
# a downstream project needs only
#   find_package(KelvoReduce REQUIRED CONFIG)
#   target_link_libraries(app PRIVATE KelvoReduce::KELVOReduceLib)
#
# Everything installed belongs to one of two components, as Debian splits a
# tool's packages: `runtime` (the program, the shared libraries under their
# sonames, the manual page, the completion, the recipes and the
# documentation) and `development` (the headers, the libraries' link names
# and the CMake package).
#
#===------------------------------------------------------------------------===#
include(CMakePackageConfigHelpers)

# While the release is below 1.0 every minor release may change the
# libraries' interface, so the soname carries both numbers
# (libKELVOReduceLib.so.0.1), as LLVM's own libraries do.
set(KELVO_SOVERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")

set(KELVO_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/KelvoReduce")
# The headers' folders have short names (reduce, support, hw), so they go
# into a folder of the project's own rather than straight into include/.
set(KELVO_INSTALL_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}/kelvo-reduce")

# Installs the shared library `target` into the `KelvoReduce` export set,
# under its soname, together with each header folder given after it (a
# source folder, or a build folder of generated `.h.inc` files), under its
# own name in the installed include folder. Users of the installed target
# see that include folder and build with C++17, which MLIR's headers need.
function(kelvo_install_library target)
  set_target_properties(${target} PROPERTIES
    VERSION ${PROJECT_VERSION} SOVERSION ${KELVO_SOVERSION})
  target_include_directories(${target} PUBLIC
    $<INSTALL_INTERFACE:${KELVO_INSTALL_INCLUDEDIR}>)
  target_compile_features(${target} PUBLIC cxx_std_17)
  install(TARGETS ${target} EXPORT KelvoReduceTargets
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
            COMPONENT runtime NAMELINK_COMPONENT development)
  foreach(dir IN LISTS ARGN)
    install(DIRECTORY ${dir} DESTINATION ${KELVO_INSTALL_INCLUDEDIR}
            COMPONENT development
            FILES_MATCHING PATTERN "*.h" PATTERN "*.h.inc" PATTERN "*.def")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY KELVO_INSTALLED_LIBRARIES ${target})
endfunction()

set(hw_generated ${PROJECT_BINARY_DIR}/platform/hw/include/hw)
kelvo_install_library(KelvoSupport platform/support/include/support)
kelvo_install_library(KelvoHW platform/hw/include/hw ${hw_generated})
kelvo_install_library(KELVOReduceLib include/reduce include/support)
kelvo_install_library(KelvoHWReductions platform/hw/reduce/include/hw)
kelvo_install_library(KelvoReducer include/reducer include/reductions
                      include/common)

install(EXPORT KelvoReduceTargets NAMESPACE KelvoReduce::
        DESTINATION ${KELVO_INSTALL_CMAKEDIR} COMPONENT development)

get_property(KELVO_INSTALLED_LIBRARIES GLOBAL PROPERTY KELVO_INSTALLED_LIBRARIES)
configure_package_config_file(cmake/KelvoReduceConfig.cmake.in
  ${PROJECT_BINARY_DIR}/KelvoReduceConfig.cmake
  INSTALL_DESTINATION ${KELVO_INSTALL_CMAKEDIR}
  PATH_VARS KELVO_INSTALL_INCLUDEDIR)
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/KelvoReduceConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KelvoReduceConfig.cmake
              ${PROJECT_BINARY_DIR}/KelvoReduceConfigVersion.cmake
        DESTINATION ${KELVO_INSTALL_CMAKEDIR} COMPONENT development)

# The README links its pages under docs/ by relative paths, so they keep
# that layout beside it.
set(KELVO_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/kelvo-reduce")
install(FILES README.md CHANGELOG.md DESTINATION ${KELVO_INSTALL_DOCDIR}
        COMPONENT runtime)
install(DIRECTORY docs DESTINATION ${KELVO_INSTALL_DOCDIR} COMPONENT runtime
        FILES_MATCHING PATTERN "*.md")

# The project that builds a reducer of one's own on the development files,
# which docs/library.md walks through, where Debian keeps a package's
# examples.
install(DIRECTORY examples/custom-reducer USE_SOURCE_PERMISSIONS
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kelvo-reduce-dev/examples
        COMPONENT development)

# The scripts of the recipes in docs/usage.md, for `--test`.
install(PROGRAMS examples/recipes/crash.sh examples/recipes/diagnostic.sh
                 examples/recipes/differ.sh examples/recipes/hang.sh
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kelvo-reduce/recipes
        COMPONENT runtime)
