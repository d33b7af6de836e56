# The Windows game, cross-compiled wherever Debian's g++-mingw-w64-x86-64 is
# installed (scripts/setup.sh windows): a build of its own in
# ${CMAKE_BINARY_DIR}/windows (platform/win32/win32.cmake) with the data
# files and the icon that this build makes. Its zip is
# windows/torix-windows-x64.zip; tests/windows runs it under Wine.
option(TORIX_WINDOWS "Build the Windows game where the mingw-w64 cross compiler is installed" ON)
find_program(TORIX_MINGW_CXX x86_64-w64-mingw32-g++-posix)
set(WINDOWS_DIR ${CMAKE_BINARY_DIR}/windows)
if(TORIX_WINDOWS AND TORIX_MINGW_CXX AND TARGET windows_icon)
  cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
  if(cores GREATER 6)
    set(cores 6)
  endif()
  add_custom_target(windows ALL
    COMMAND ${CMAKE_COMMAND} --log-level=WARNING -S ${CMAKE_SOURCE_DIR} -B ${WINDOWS_DIR}
      -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release
      -DTORIX_WERROR=${TORIX_WERROR} -DBUILD_TESTING=${BUILD_TESTING}
      -DTORIX_DATA=${DATA_DIR} -DTORIX_ICO=${CMAKE_BINARY_DIR}/icon/torix.ico
    COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MAKELEVEL
      ${CMAKE_COMMAND} --build ${WINDOWS_DIR} -j ${cores}
    DEPENDS data windows_icon
    COMMENT "Windows build in ${WINDOWS_DIR}"
    VERBATIM)
else()
  add_custom_target(windows
    COMMAND ${CMAKE_COMMAND} -E echo "windows: needs x86_64-w64-mingw32-g++-posix (scripts/setup.sh windows), TORIX_WINDOWS=ON and the desktop build's icons"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
