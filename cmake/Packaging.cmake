# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# Installation beyond the program (menu entry, icons, metainfo) and the Debian package.
# Included by the top-level CMakeLists.txt after the program's own targets.
if(NOT TARGET tessavar)
  return()
endif()

add_subdirectory(${PROJECT_SOURCE_DIR}/packaging ${PROJECT_BINARY_DIR}/packaging)

# Installing, and so packaging, takes the build as it is and builds nothing: the package test
# runs among the other tests, which must not see their programs relinked under them.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessavar)
set(CPACK_PACKAGE_VENDOR "example.org")
# A placeholder under a domain reserved for examples; set the real one when publishing.
set(CPACK_PACKAGE_CONTACT "Tessavar packaging <packages@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "calculator of a system of three coaxial rectangular coils")
# The extended description in lines of at most 80 characters, as Debian's tools show it.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Tessavar System computes, for three coaxial rectangular coils wound with round\n"
    "wire, stacked along a common axis and connected in series, the hole widths,\n"
    "the numbers of turns and the current densities of the coils, and the\n"
    "resistance, current, dissipated power and wire mass of the system.\n"
    "\n"
    "It also computes the magnetic induction at the centre, and the induction at\n"
    "a field point, in the thin-turn approximation: each coil is replaced by its\n"
    "mean rectangular turn, whose field is taken in closed form. All arithmetic is\n"
    "in 80-bit extended precision. The window is in Russian.\n"
    "\n"
    "The program tessavar-calc runs the same calculation from a shell, writes the\n"
    "field on lines and grids as CSV and finds the region of uniform field around\n"
    "the centre.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TESSAVAR_HOMEPAGE}")
# The libraries come from the binary (dpkg-shlibdeps); the window font and the toolkit's Russian
# texts (qtbase_ru.qm, loaded at start-up) are no libraries, so they are named here and join the
# computed list.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")
# Qt's Wayland platform plugin, so that the window runs natively on a Wayland desktop instead of
# through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
