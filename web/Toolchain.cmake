# SPDX-License-Identifier: MIT
# What the Qt-free libraries need when they are built for the browser:
# Boost's headers without the build machine's C library beside them, and
# libcsv compiled from Debian's source package.
enable_language(C)

# Exceptions carry the number errors the page shows; the browser's own
# WebAssembly exceptions cost far less code than emulated ones, and link-time
# optimization with the small allocator keeps the one file light.
add_compile_options(-fwasm-exceptions -flto)
# Boost.Multiprecision truncates doubles with Boost.Math's itrunc when it
# takes one in, always in range there. Its default policy would still link
# the code that formats a rounding error's message through a stringstream,
# and with it every locale facet: a fifth of the module, for a message that
# cannot happen.
add_compile_definitions(BOOST_MATH_ROUNDING_ERROR_POLICY=ignore_error)
add_link_options(-fwasm-exceptions -flto -sMALLOC=emmalloc)

# Boost.Multiprecision is header-only: a folder holding only a link to
# Boost keeps the build machine's own system headers out of the search path.
set(VEXLO_BOOST_ROOT /usr/include/boost CACHE PATH "Boost's header folder")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/boost-include)
file(CREATE_LINK ${VEXLO_BOOST_ROOT} ${CMAKE_BINARY_DIR}/boost-include/boost SYMBOLIC)
add_library(Boost::headers INTERFACE IMPORTED)
target_include_directories(Boost::headers SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/boost-include)

set(VEXLO_LIBCSV_SOURCE "" CACHE PATH "libcsv's unpacked source (scripts/web.sh fetches Debian's)")
if(NOT EXISTS ${VEXLO_LIBCSV_SOURCE}/libcsv.c)
  message(FATAL_ERROR "VEXLO_LIBCSV_SOURCE must name libcsv's source folder; scripts/web.sh fetches it")
endif()
add_library(csv STATIC ${VEXLO_LIBCSV_SOURCE}/libcsv.c)
target_include_directories(csv PUBLIC ${VEXLO_LIBCSV_SOURCE})
set(CSV_INCLUDE_DIR ${VEXLO_LIBCSV_SOURCE})
set(CSV_LIBRARY csv)
