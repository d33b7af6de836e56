# The fuzz targets' names from fuzz/targets.txt, the one list of them.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/targets.txt torix_fuzz_lines REGEX "^[a-z]")
set(TORIX_FUZZ_TARGETS)
foreach(line ${torix_fuzz_lines})
  string(REGEX REPLACE " .*" "" name "${line}")
  list(APPEND TORIX_FUZZ_TARGETS ${name})
endforeach()
