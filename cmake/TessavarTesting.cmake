# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# tessavar_add_gtest(<name> SOURCES <files...> [LIBS <targets...>])
# Builds one GoogleTest executable and registers every test in it with CTest.
include(GoogleTest)
find_package(GTest REQUIRED)

function(tessavar_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
