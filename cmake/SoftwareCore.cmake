# SPDX-License-Identifier: MIT
# The number texts and the link arithmetic compiled once more on the software
# extended type, with the namespace renamed, so that one program can hold
# both types side by side: the differential fuzz target and the benchmark
# that compares them. The extra sources given are compiled the same way.
function(vexlo_add_software_core target)
  add_library(${target} OBJECT
    ${PROJECT_SOURCE_DIR}/platform/extended/Extended.cpp
    ${PROJECT_SOURCE_DIR}/platform/numbertexts/NumberTexts.cpp
    ${PROJECT_SOURCE_DIR}/platform/language/Language.cpp
    ${PROJECT_SOURCE_DIR}/platform/language/Gettext.cpp
    ${PROJECT_SOURCE_DIR}/arithmetic/BoardChanges.cpp
    ${PROJECT_SOURCE_DIR}/arithmetic/LinkArithmetic.cpp
    ${PROJECT_SOURCE_DIR}/arithmetic/BoardChanges.cpp
    ${PROJECT_SOURCE_DIR}/arithmetic/Explanation.cpp
    ${PROJECT_SOURCE_DIR}/arithmetic/SpacingAdvisory.cpp
    ${ARGN}
  )
  target_compile_definitions(${target} PRIVATE VEXLO_SOFTWARE_EXTENDED=1 vexlo=vexlo_software)
  target_include_directories(${target} PRIVATE
    ${PROJECT_SOURCE_DIR}/platform/extended
    ${PROJECT_SOURCE_DIR}/platform/numbertexts
    ${PROJECT_SOURCE_DIR}/platform/language
    ${PROJECT_SOURCE_DIR}/arithmetic
  )
  target_link_libraries(${target} PRIVATE Boost::headers)
  # Every one of these sources reads Boost.Multiprecision's headers, which
  # take longer to compile than the source itself: compiled as one source a
  # core, the headers are read once. A name kept to one file (in its
  # anonymous namespace) must then not be used again in another.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
endfunction()
