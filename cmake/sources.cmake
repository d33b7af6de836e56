# The sources of the game modules and of the script backend, for every build
# of the game: the native one, the browser's (platform/web/web.cmake) and the
# fuzz targets' (fuzz/CMakeLists.txt). TORIX_ROOT is the top of the tree.
file(GLOB TORIX_GAME_SOURCES CONFIGURE_DEPENDS
  ${TORIX_ROOT}/shell/*.cpp ${TORIX_ROOT}/menu/*.cpp ${TORIX_ROOT}/mouse/*.cpp
  ${TORIX_ROOT}/video/*.cpp ${TORIX_ROOT}/ega640/*.cpp)

# The script backend (the program torix-headless over it is in headless/).
file(GLOB TORIX_SCRIPT_SOURCES CONFIGURE_DEPENDS ${TORIX_ROOT}/platform/script/*.cpp)

# The emulated PC under every backend: the pages and what changed on them,
# the keyboard buffer, the mouse driver, the DOS files over a file host and
# the beep's mute.
set(TORIX_MACHINE_SOURCES ${TORIX_ROOT}/platform/machine/screen.cpp
  ${TORIX_ROOT}/platform/machine/key_buffer.cpp ${TORIX_ROOT}/platform/machine/mouse_driver.cpp
  ${TORIX_ROOT}/platform/machine/read_step.cpp ${TORIX_ROOT}/platform/machine/block.cpp
  ${TORIX_ROOT}/platform/machine/dos_files.cpp
  ${TORIX_ROOT}/platform/machine/undo.cpp ${TORIX_ROOT}/platform/machine/file_failure.cpp
  ${TORIX_ROOT}/platform/machine/mute.cpp)

# The sharp scaler and the 4:3 layout (the script backend's pictures use it),
# and the desktop window's settings file with the first window's size.
set(TORIX_SCALER_SOURCES ${TORIX_ROOT}/platform/machine/scaler.cpp ${TORIX_ROOT}/platform/machine/layout.cpp
  ${TORIX_ROOT}/platform/machine/window_settings.cpp)
