# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# The second Debian package, python3-tessavar: the Python package (the install component Python)
# with its own changelog and copyright. Its CPack configuration, CPackConfigPython.cmake, reads
# the program's (cmake/Packaging.cmake, included before) and changes what differs:
#   cpack --config build/CPackConfigPython.cmake
set(python_docdir ${CMAKE_INSTALL_DATADIR}/doc/python3-tessavar)
install(FILES ${PROJECT_BINARY_DIR}/packaging/gz/changelog.gz DESTINATION ${python_docdir}
        COMPONENT Python)
if(TESSAVAR_COPYRIGHT_CODE)
  install(CODE "${TESSAVAR_COPYRIGHT_CODE}" COMPONENT Python)
  install(FILES ${TESSAVAR_COPYRIGHT_FILE} DESTINATION ${python_docdir} COMPONENT Python)
endif()
# As for the programs: stripping leaves the compilers' version notes in .comment.
if(TESSAVAR_OBJCOPY)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      file(GLOB modules \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TESSAVAR_PYTHON_INSTALL_DIR}/*.so\")
      foreach(module IN LISTS modules)
        execute_process(COMMAND \"${TESSAVAR_OBJCOPY}\" --remove-section=.comment \"\${module}\"
                        COMMAND_ERROR_IS_FATAL ANY)
      endforeach()
    endif()" COMPONENT Python)
endif()

# The interpreter's version the module is built for: the package needs that Python 3.
string(REPLACE "." ";" python_version_parts ${TESSAVAR_PYTHON_VERSION})
list(GET python_version_parts 1 python_minor)
math(EXPR python_next "${python_minor} + 1")
string(CONCAT python_description
    "Tessavar System computes, for three coaxial rectangular coils wound with round\\n"
    "wire, the window's calculation of the coils and their field in the thin-turn\\n"
    "and whole-winding models, in 80-bit extended precision. This package opens it\\n"
    "to Python: designs by the window's field names, the field, its deviation and\\n"
    "each coil's coupling on numpy arrays of any shape on all cores, the uniform\\n"
    "region, the inductances, deviation maps, the optimisation of the outer coils\\n"
    "and the filament loops of each model.")
file(WRITE ${PROJECT_BINARY_DIR}/CPackConfigPython.cmake "\
include(\"${PROJECT_BINARY_DIR}/CPackConfig.cmake\")
set(CPACK_PACKAGE_NAME python3-tessavar)
set(CPACK_INSTALL_CMAKE_PROJECTS \"${PROJECT_BINARY_DIR};${PROJECT_NAME};Python;/\")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY \"coaxial rectangular coils and their field from Python\")
set(CPACK_PACKAGE_DESCRIPTION \"${python_description}\")
set(CPACK_DEBIAN_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    \"python3 (>= ${TESSAVAR_PYTHON_VERSION}~), python3 (<< 3.${python_next}), python3-numpy\")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS \"\")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS \"python3-matplotlib, tessavar\")
set(CPACK_OUTPUT_CONFIG_FILE \"${PROJECT_BINARY_DIR}/CPackConfigPython.cmake\")
")
