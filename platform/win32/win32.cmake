# The Windows build, cross-compiled with cmake/mingw-w64.cmake: torix.exe
# (the game modules over platform/win32 and the shared machine), the unit
# tests of the file layer and of the window's settings and the lock holder
# of the Wine tests as Windows programs, and the zip that a player
# downloads. Included by the top-level CMakeLists.txt in place of the native
# build; TORIX_DATA names the folder of the data files and TORIX_ICO the
# icon, both made by the native build (cmake/windows.cmake drives this one).
enable_language(RC)
set(TORIX_ROOT ${CMAKE_SOURCE_DIR})
include(cmake/sources.cmake)
set(W32 ${CMAKE_SOURCE_DIR}/platform/win32)

# The machine shared by every backend (the pages, the mouse driver, the
# keyboard buffer, the DOS files), the one scaler with its 4:3 layout and
# the window's settings file. The DOS files over the Windows file host are
# a library of their own, for their contract test too.
set(M ${CMAKE_SOURCE_DIR}/platform/machine)
set(FILE_SOURCES ${M}/dos_files.cpp ${M}/undo.cpp ${M}/file_failure.cpp ${M}/block.cpp ${W32}/file_host.cpp)
set(MACHINE_SOURCES ${TORIX_MACHINE_SOURCES} ${TORIX_SCALER_SOURCES})
list(REMOVE_ITEM MACHINE_SOURCES ${FILE_SOURCES})

# Windows 10 and later: per-monitor DPI awareness, GetDpiForWindow.
add_compile_definitions(WINVER=0x0A00 _WIN32_WINNT=0x0A00 UNICODE _UNICODE NOMINMAX
  WIN32_LEAN_AND_MEAN)
add_compile_options(-Wall -Wextra -Wshadow)
if(TORIX_WERROR)
  add_compile_options(-Werror)
endif()

add_library(torix_win32_files STATIC ${FILE_SOURCES})
target_include_directories(torix_win32_files PUBLIC ${CMAKE_SOURCE_DIR})

file(GLOB W32_SOURCES CONFIGURE_DEPENDS ${W32}/*.cpp)
list(REMOVE_ITEM W32_SOURCES ${W32}/file_host.cpp)
configure_file(${TORIX_ICO} ${CMAKE_BINARY_DIR}/torix.ico COPYONLY)
# The version for the program's resource, as text and as the four numbers
# of its fixed part ("1.01" is 1, 1, 0, 0), in a header of the build folder.
string(REPLACE "." ";" version_parts "${TORIX_VERSION}")
list(GET version_parts 0 TORIX_VERSION_MAJOR)
list(GET version_parts 1 TORIX_VERSION_MINOR)
math(EXPR TORIX_VERSION_MAJOR "${TORIX_VERSION_MAJOR}")
math(EXPR TORIX_VERSION_MINOR "${TORIX_VERSION_MINOR}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/resource_version.h CONTENT
  "#define RESOURCE_VERSION \"@TORIX_VERSION@\"\n#define RESOURCE_VERSION_NUMBERS @TORIX_VERSION_MAJOR@, @TORIX_VERSION_MINOR@, 0, 0\n" @ONLY)
set_source_files_properties(${W32}/torix.rc PROPERTIES
  OBJECT_DEPENDS "${CMAKE_BINARY_DIR}/torix.ico;${W32}/torix.manifest;${CMAKE_BINARY_DIR}/resource_version.h")
add_library(torix_win32_game OBJECT ${TORIX_GAME_SOURCES} ${MACHINE_SOURCES} ${W32_SOURCES})
target_include_directories(torix_win32_game PRIVATE ${CMAKE_SOURCE_DIR})
add_executable(torix WIN32 $<TARGET_OBJECTS:torix_win32_game> ${W32}/torix.rc)
target_include_directories(torix PRIVATE ${CMAKE_BINARY_DIR})
target_link_libraries(torix torix_win32_files gdi32 user32)
target_link_options(torix PRIVATE -s)  # no symbols in the player's program

# The floor of the start-up benchmark (bench/windows_startup.sh): a window,
# a DIB section and BitBlt, linked as the game is.
add_executable(bare_win32 WIN32 ${CMAKE_SOURCE_DIR}/bench/bare_win32.cpp)
target_link_libraries(bare_win32 gdi32 user32)
target_link_options(bare_win32 PRIVATE -s)

# The zip: the program, its data, the licence and a short README, the
# text files with the line ends that Notepad shows.
set(ZIP ${CMAKE_BINARY_DIR}/torix-windows-x64.zip)
add_custom_command(OUTPUT ${ZIP}
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:torix> -DDATA=${TORIX_DATA}
    -DLICENSE=${CMAKE_SOURCE_DIR}/LICENSE -DREADME=${W32}/README.txt
    -DSTAGE=${CMAKE_BINARY_DIR}/zip -DZIP=${ZIP} -P ${W32}/zip.cmake
  DEPENDS torix ${TORIX_DATA}/torix.fnt ${TORIX_DATA}/torix.pcy ${TORIX_DATA}/torix.sav
    ${CMAKE_SOURCE_DIR}/LICENSE ${W32}/README.txt ${W32}/zip.cmake
  VERBATIM)
add_custom_target(zip ALL DEPENDS ${ZIP})

# The test programs, over Debian's GoogleTest sources built for Windows.
if(BUILD_TESTING AND EXISTS /usr/src/googletest/CMakeLists.txt)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # The DOS files' contract, the native build's files_contract_test.
  add_executable(files_test ${CMAKE_SOURCE_DIR}/tests/files_contract_test.cpp
    ${CMAKE_SOURCE_DIR}/shell/data_files.cpp)
  target_include_directories(files_test PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(files_test torix_win32_files GTest::gtest_main)
  # The window's settings file and the first window, on their own.
  add_executable(settings_test ${CMAKE_SOURCE_DIR}/tests/win32/settings_test.cpp ${W32}/settings.cpp
    ${TORIX_SCALER_SOURCES} ${CMAKE_SOURCE_DIR}/platform/machine/mute.cpp)
  target_include_directories(settings_test PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(settings_test torix_win32_files GTest::gtest_main)
  # The game whose heap refuses the picture's buffer: a fatal stop that
  # no failed operation explains (tests/windows/fatal_hints.sh).
  add_executable(torix_no_memory WIN32 $<TARGET_OBJECTS:torix_win32_game>
    ${CMAKE_SOURCE_DIR}/tests/win32/no_memory.cpp)
  target_link_libraries(torix_no_memory torix_win32_files winmm gdi32 user32)
  target_link_options(torix_no_memory PRIVATE -Wl,--wrap=malloc)
  # The version resource of torix.exe as Windows reads it (tests/windows).
  add_executable(show_version ${CMAKE_SOURCE_DIR}/tests/win32/show_version.cpp)
  target_link_options(show_version PRIVATE -municode)
  target_link_libraries(show_version version)
  # A second program that holds the cube file locked (tests/windows).
  add_executable(hold_lock ${CMAKE_SOURCE_DIR}/tests/win32/hold_lock.cpp)
  target_link_options(hold_lock PRIVATE -municode)
endif()
