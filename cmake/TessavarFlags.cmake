# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# Compiler settings shared by every target.
#
# The calculation relies on IEEE semantics of the x87 80-bit format and on reading the
# floating-point status flags after each step, so nothing may let the compiler fold, reorder or
# drop floating-point exceptions.
add_compile_options(-Wall -Wextra -Wpedantic -fno-fast-math -ftrapping-math)
foreach(flag -ffast-math -fno-trapping-math -funsafe-math-optimizations -ffinite-math-only)
  string(FIND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_RELEASE}" "${flag}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "${flag} breaks the floating-point fault detection; remove it")
  endif()
endforeach()
# Relocations resolved at start and then made read-only, as Debian builds its programs.
add_link_options(-Wl,-z,relro -Wl,-z,now)

if(TESSAVAR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
