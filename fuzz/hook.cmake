# Included by the main build when TORIX_FUZZ is on: builds the fuzz targets
# (fuzz/CMakeLists.txt, a project of its own compiled with clang++) into
# <build>/fuzz; tests/CMakeLists.txt runs each briefly as a test, or
# registers it as skipped without clang's libFuzzer (fuzz_why says why).
set(TORIX_FUZZ_SECONDS 8 CACHE STRING "Seconds each fuzz target runs in the tests")

find_program(TORIX_FUZZ_CXX NAMES clang++ clang++-19 clang++-18 clang++-17 clang++-16 clang++-15 clang++-14)
set(fuzz_why "clang++ was not found")
if(TORIX_FUZZ_CXX)
  # libFuzzer and the sanitizer runtimes come in packages of their own.
  set(probe ${CMAKE_BINARY_DIR}/fuzz-probe)
  file(MAKE_DIRECTORY ${probe})
  file(WRITE ${probe}/probe.cpp
    "#include <cstddef>\n#include <cstdint>\n"
    "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
  execute_process(
    COMMAND ${TORIX_FUZZ_CXX} -fsanitize=fuzzer,address,undefined probe.cpp -o probe
    WORKING_DIRECTORY ${probe} RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
  if(probe_result EQUAL 0)
    set(fuzz_why "")
  else()
    set(fuzz_why "${TORIX_FUZZ_CXX} cannot link -fsanitize=fuzzer (libclang-rt-dev missing?)")
  endif()
endif()

include(${CMAKE_SOURCE_DIR}/fuzz/targets.cmake)
if(fuzz_why STREQUAL "")
  include(ExternalProject)
  ExternalProject_Add(torix_fuzz
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/fuzz
    BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${TORIX_FUZZ_CXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
               -DTORIX_WERROR=${TORIX_WERROR}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)  # the game's sources change under it
else()
  message(STATUS "Fuzz targets not built: ${fuzz_why}")
endif()
