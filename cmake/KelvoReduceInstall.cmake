#===- KelvoReduceInstall.cmake - Install tree and package config ---------===#
#
# Installs the library, the stand-ins it links and their headers, and an
# exported package so that downstream projects can
#   find_package(KelvoReduce REQUIRED CONFIG)
#   target_link_libraries(app PRIVATE KelvoReduce::KELVOReduceLib)
#
#===------------------------------------------------------------------------===#
include(CMakePackageConfigHelpers)

set(KELVO_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/KelvoReduce")

install(TARGETS KELVOReduceLib KelvoReducer KelvoHWReductions KelvoHW KelvoSupport
        EXPORT KelvoReduceTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY include/reduce include/reducer include/reductions
                  include/support
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY platform/hw/include/hw platform/support/include/support
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.h")
install(DIRECTORY ${PROJECT_BINARY_DIR}/platform/hw/include/hw
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.inc")
install(EXPORT KelvoReduceTargets NAMESPACE KelvoReduce::
        DESTINATION ${KELVO_INSTALL_CMAKEDIR})

configure_package_config_file(cmake/KelvoReduceConfig.cmake.in
  ${PROJECT_BINARY_DIR}/KelvoReduceConfig.cmake
  INSTALL_DESTINATION ${KELVO_INSTALL_CMAKEDIR}
  PATH_VARS CMAKE_INSTALL_INCLUDEDIR)
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/KelvoReduceConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KelvoReduceConfig.cmake
              ${PROJECT_BINARY_DIR}/KelvoReduceConfigVersion.cmake
        DESTINATION ${KELVO_INSTALL_CMAKEDIR})
