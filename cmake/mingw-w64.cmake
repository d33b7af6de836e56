# Cross-compiling for 64-bit Windows with Debian's g++-mingw-w64-x86-64, the
# POSIX threads flavour (std::thread for the test framework). Every program
# is linked statically: an .exe that needs no DLL beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TORIX_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TORIX_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TORIX_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TORIX_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TORIX_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
