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
  # The public headers only, in their folders: the internals under any detail/ stay in the
  # source tree.
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${library}
       ${PROJECT_SOURCE_DIR}/${library}/*.h)
  foreach(header IN LISTS headers)
    get_filename_component(folder ${header} DIRECTORY)
    # A folder with a CMakeLists.txt of its own is a library of its own (commands/options).
    if(header MATCHES "(^|/)detail/"
       OR (folder AND EXISTS ${PROJECT_SOURCE_DIR}/${library}/${folder}/CMakeLists.txt))
      continue()
    endif()
    install(FILES ${PROJECT_SOURCE_DIR}/${library}/${header}
            DESTINATION ${TESSAVAR_INSTALL_INCLUDEDIR}/${library}/${folder} COMPONENT Development)
  endforeach()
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
