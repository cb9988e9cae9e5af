# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# The Qt-free libraries as a CMake package for other programs: `find_package(Tessavar)` gives
# Tessavar::calc, Tessavar::text, Tessavar::commands and Tessavar::analysis, each with its public
# headers and the libraries it needs. Installed as the Development component.
include(CMakePackageConfigHelpers)

set(tessavar_libraries calc text commands analysis)
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Tessavar)

foreach(library IN LISTS tessavar_libraries)
  set_target_properties(tessavar_${library} PROPERTIES EXPORT_NAME ${library})
  install(TARGETS tessavar_${library} EXPORT TessavarTargets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
  # The public headers only: the internals under detail/ stay in the source tree.
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${library}/*.h)
  install(FILES ${headers} DESTINATION ${TESSAVAR_INSTALL_INCLUDEDIR}/${library}
          COMPONENT Development)
endforeach()

install(EXPORT TessavarTargets NAMESPACE Tessavar:: DESTINATION ${package_dir}
        COMPONENT Development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/TessavarConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/TessavarConfig.cmake
                              INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TessavarConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TessavarConfig.cmake
              ${PROJECT_BINARY_DIR}/TessavarConfigVersion.cmake
        DESTINATION ${package_dir} COMPONENT Development)
