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

# yaml-cpp reads qdmr's codeplugs, compiled from Debian's source package as
# libcsv is. The page carries only what the list reader calls of it, its
# event parser: link-time optimization drops the node tree and the writer,
# and what is left is compiled for size: 42 KB of WebAssembly so, 72 KB at
# -O2, and the page 52 KB lighter, though a codeplug of 100,000 channels then
# takes 10 s to read rather than 2.6 s (a CHIRP export of as many, 0.6 s).
# Its parser reads a std::istream, which brings the C++ library's streams
# and locales with it, some 110 KB more.
set(VEXLO_YAML_CPP_SOURCE "" CACHE PATH "yaml-cpp's unpacked source (scripts/web.sh fetches Debian's)")
if(NOT EXISTS ${VEXLO_YAML_CPP_SOURCE}/src/parse.cpp)
  message(FATAL_ERROR "VEXLO_YAML_CPP_SOURCE must name yaml-cpp's source folder; scripts/web.sh fetches it")
endif()
file(GLOB yaml_cpp_sources ${VEXLO_YAML_CPP_SOURCE}/src/*.cpp)
add_library(yaml-cpp STATIC ${yaml_cpp_sources})
target_include_directories(yaml-cpp SYSTEM PUBLIC ${VEXLO_YAML_CPP_SOURCE}/include)
target_compile_options(yaml-cpp PRIVATE -Oz)
# Compiled file by file, as its own build does.
set_target_properties(yaml-cpp PROPERTIES UNITY_BUILD OFF)
