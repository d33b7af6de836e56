# Included by the main build when TORIX_FUZZ is on: builds the fuzz targets
# (fuzz/CMakeLists.txt, a project of its own compiled with clang++) into
# <build>/fuzz and runs each briefly as a test. Without clang's libFuzzer
# the tests are registered as skipped.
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
  foreach(t ${TORIX_FUZZ_TARGETS})
    add_test(NAME fuzz.${t}
      COMMAND bash ${CMAKE_SOURCE_DIR}/fuzz/run.sh ${CMAKE_BINARY_DIR}/fuzz ${TORIX_FUZZ_SECONDS} ${t})
    set_tests_properties(fuzz.${t} PROPERTIES TIMEOUT 300 LABELS fuzz)
  endforeach()
else()
  message(STATUS "Fuzz targets not built: ${fuzz_why}")
  foreach(t ${TORIX_FUZZ_TARGETS})
    add_test(NAME fuzz.${t} COMMAND sh -c "echo 'fuzz: skipped: ${fuzz_why}'; exit 77")
    set_tests_properties(fuzz.${t} PROPERTIES SKIP_RETURN_CODE 77 LABELS fuzz)
  endforeach()
endif()
