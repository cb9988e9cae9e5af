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
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Tessavar System computes, for three coaxial rectangular coils wound with round wire and "
    "connected in series, the number of turns, the resistance, current, power, wire mass and "
    "the magnetic induction at the centre in the thin-turn approximation. The window is in "
    "Russian.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TESSAVAR_HOMEPAGE}")
# The libraries come from the binary (dpkg-shlibdeps); the window font and the toolkit's Russian
# texts (qtbase_ru.qm, loaded at start-up) are no libraries, so they are named here and join the
# computed list.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")
include(CPack)
