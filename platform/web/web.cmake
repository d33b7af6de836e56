# The browser build: the game modules with platform/web, compiled by
# Emscripten's em++ into ${CMAKE_BINARY_DIR}/web, a folder that any static
# web server can serve (index.html, torix.css, torix.js, torix.wasm, the
# three data files, the manifest, icons and the offline worker sw.js), and
# torix-standalone.html, the whole game in one file that plays from disk.
# Included from the top-level CMakeLists.txt; on with -DTORIX_WEB=ON (the
# Makefile's builds turn it on).
option(TORIX_WEB "Build the browser version (needs em++)" OFF)
if(NOT TORIX_WEB)
  return()
endif()

find_program(TORIX_EMXX em++)
set(WEB_DIR ${CMAKE_BINARY_DIR}/web)
set(WEB_SRC ${CMAKE_SOURCE_DIR}/platform/web)

if(TORIX_EMXX)
  # Debian's emscripten finds its node modules only through NODE_PATH.
  set(WEB_EMXX ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${TORIX_EMXX})
  set(WEB_CXXFLAGS -std=c++20 -O2 -Wall -Wextra -Wshadow -I${CMAKE_SOURCE_DIR})
  if(TORIX_WERROR)
    list(APPEND WEB_CXXFLAGS -Werror)
  endif()

  file(GLOB WEB_BACKEND_SOURCES CONFIGURE_DEPENDS ${WEB_SRC}/*.cpp
    ${CMAKE_SOURCE_DIR}/platform/machine/*.cpp ${CMAKE_SOURCE_DIR}/platform/record/*.cpp)

  set(WEB_OBJECTS)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/web-obj)
  function(web_object src obj)
    add_custom_command(OUTPUT ${obj}
      COMMAND ${WEB_EMXX} ${WEB_CXXFLAGS} ${ARGN} -MD -MF ${obj}.d -c ${src} -o ${obj}
      DEPENDS ${src}
      DEPFILE ${obj}.d
      COMMENT "em++ ${src}"
      VERBATIM)
  endfunction()

  # The solver and its glue for the page (js/solve.js).
  set(WEB_SOLVE_SOURCES ${SOLVE_SOURCES} ${CMAKE_SOURCE_DIR}/solve/web_export.cpp)
  foreach(src ${TORIX_GAME_SOURCES} ${WEB_BACKEND_SOURCES} ${WEB_SOLVE_SOURCES})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
    string(REPLACE "/" "_" name ${rel})
    set(obj ${CMAKE_BINARY_DIR}/web-obj/${name}.o)
    web_object(${src} ${obj})
    list(APPEND WEB_OBJECTS ${obj})
  endforeach()
  # The file host of POSIX descriptors, over Emscripten's file system;
  # web/files.cpp adds the opens and closes of the stored files.
  set(obj ${CMAKE_BINARY_DIR}/web-obj/platform_posix_file_host.cpp.o)
  web_object(${CMAKE_SOURCE_DIR}/platform/posix/file_host.cpp ${obj})
  list(APPEND WEB_OBJECTS ${obj})

  # The game's blocking loops stay as they are: Asyncify lets every wait
  # hand the thread back to the browser. Its default stack of 4 KB is too
  # small for the game's deepest waits (a box over a dialog).
  # A function called from one place only is inlined there only while it is
  # small: left unbounded, the whole game ends up in main, which the browser
  # then compiles again, optimised, in one piece (about 100 ms of CPU at the
  # first drag) once the drag's loop has made it hot.
  set(WEB_LINK_FLAGS -O2
    -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=50
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    "-sASYNCIFY_IMPORTS=[\"torix_web_prepare_files\",\"torix_web_file_open\",\"torix_web_file_close\",\"torix_web_wait_input\",\"torix_web_sound\",\"torix_web_delay\"]"
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -sEXPORTED_FUNCTIONS=_main,_torix_solve_plan,_torix_solve_can_drag
    # The solver's tables outgrow the first 16 MB on the large cuboids.
    -sALLOW_MEMORY_GROWTH=1
    --js-library ${WEB_SRC}/library.js)
  # The page's script: its parts, then pre.js that joins them.
  set(WEB_PRE_JS ${WEB_SRC}/js/screen.js ${WEB_SRC}/js/input.js ${WEB_SRC}/js/tone.js
    ${WEB_SRC}/js/store.js ${WEB_SRC}/js/files.js ${WEB_SRC}/js/record.js ${WEB_SRC}/js/solve.js ${WEB_SRC}/pre.js)
  foreach(js ${WEB_PRE_JS})
    list(APPEND WEB_LINK_FLAGS --pre-js ${js})
  endforeach()
  add_custom_command(OUTPUT ${WEB_DIR}/torix.js ${WEB_DIR}/torix.wasm
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_DIR}
    COMMAND ${WEB_EMXX} ${WEB_LINK_FLAGS} ${WEB_OBJECTS} -o ${WEB_DIR}/torix.js
    DEPENDS ${WEB_OBJECTS} ${WEB_SRC}/library.js ${WEB_PRE_JS}
    COMMENT "em++ -o web/torix.js"
    VERBATIM)

  # The page and the data files beside the program.
  set(WEB_FILES)
  foreach(f torix.css manifest.webmanifest)
    add_custom_command(OUTPUT ${WEB_DIR}/${f}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_SRC}/page/${f} ${WEB_DIR}/${f}
      DEPENDS ${WEB_SRC}/page/${f} VERBATIM)
    list(APPEND WEB_FILES ${WEB_DIR}/${f})
  endforeach()
  foreach(f torix.fnt torix.pcy torix.sav)
    add_custom_command(OUTPUT ${WEB_DIR}/${f}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${DATA_DIR}/${f} ${WEB_DIR}/${f}
      DEPENDS ${DATA_DIR}/${f} VERBATIM)
    list(APPEND WEB_FILES ${WEB_DIR}/${f})
  endforeach()

  # The icons, from the desktop icon's screen of the game (install/).
  if(TARGET mkicon)
    foreach(size 32 192 512)
      add_custom_command(OUTPUT ${WEB_DIR}/icon-${size}.png
        COMMAND mkicon ${CMAKE_BINARY_DIR}/icon/icon.bin ${size} ${WEB_DIR}/icon-${size}.png
        DEPENDS mkicon ${CMAKE_BINARY_DIR}/icon/torix-256.png VERBATIM)
      list(APPEND WEB_FILES ${WEB_DIR}/icon-${size}.png)
    endforeach()
    # For a home screen that cuts icons to its own shape.
    add_custom_command(OUTPUT ${WEB_DIR}/icon-maskable-512.png
      COMMAND mkicon ${CMAKE_BINARY_DIR}/icon/icon.bin 512 ${WEB_DIR}/icon-maskable-512.png maskable
      DEPENDS mkicon ${CMAKE_BINARY_DIR}/icon/torix-256.png VERBATIM)
    list(APPEND WEB_FILES ${WEB_DIR}/icon-maskable-512.png)
  endif()

  # The page and the offline worker with the build's version, and the
  # one-file game, once everything else is there.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_custom_command(
    OUTPUT ${WEB_DIR}/index.html ${WEB_DIR}/sw.js ${WEB_DIR}/torix-standalone.html
    COMMAND ${Python3_EXECUTABLE} ${WEB_SRC}/pack.py ${WEB_SRC}/page ${WEB_DIR}
    DEPENDS ${WEB_SRC}/pack.py ${WEB_SRC}/page/index.html ${WEB_SRC}/page/sw.js
      ${WEB_DIR}/torix.js ${WEB_DIR}/torix.wasm ${WEB_FILES}
    COMMENT "web: index.html, sw.js, torix-standalone.html"
    VERBATIM)

  # The DOS files' contract (tests/files_contract_test.cpp) over the
  # browser's file host, a program for Node (the test web.files_contract),
  # with the page's side of the stored files stood in by tests/web/page_stub.cpp.
  set(GT /usr/src/googletest/googletest)
  if(BUILD_TESTING AND EXISTS ${GT}/src/gtest-all.cc)
    set(M ${CMAKE_SOURCE_DIR}/platform/machine)
    set(contract_objects)
    foreach(src ${CMAKE_SOURCE_DIR}/tests/files_contract_test.cpp ${CMAKE_SOURCE_DIR}/tests/web/page_stub.cpp
        ${M}/dos_files.cpp ${M}/undo.cpp ${M}/file_failure.cpp ${M}/block.cpp
        ${CMAKE_SOURCE_DIR}/platform/posix/file_host.cpp ${WEB_SRC}/files.cpp ${CMAKE_SOURCE_DIR}/shell/data_files.cpp
        ${GT}/src/gtest-all.cc ${GT}/src/gtest_main.cc)
      get_filename_component(name ${src} NAME)
      set(obj ${CMAKE_BINARY_DIR}/web-test/obj/${name}.o)
      file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/web-test/obj)
      web_object(${src} ${obj} -I${GT}/include -I${GT} -I${CMAKE_SOURCE_DIR}/tests -Wno-error)
      list(APPEND contract_objects ${obj})
    endforeach()
    set(contract ${CMAKE_BINARY_DIR}/web-test/files_contract.js)
    add_custom_command(OUTPUT ${contract}
      COMMAND ${WEB_EMXX} -O1 ${contract_objects} -sENVIRONMENT=node -sEXIT_RUNTIME=1
        -sALLOW_MEMORY_GROWTH -sWASM_ASYNC_COMPILATION=0 -o ${contract}
      DEPENDS ${contract_objects}
      COMMENT "em++ -o web-test/files_contract.js"
      VERBATIM)
    add_custom_target(web_files_contract ALL DEPENDS ${contract})
  endif()

  add_custom_target(web ALL DEPENDS ${WEB_DIR}/torix.js ${WEB_DIR}/torix.wasm ${WEB_FILES}
    ${WEB_DIR}/index.html ${WEB_DIR}/sw.js ${WEB_DIR}/torix-standalone.html)
  add_dependencies(web data)
  if(TARGET icons)
    add_dependencies(web icons)
  endif()
else()
  add_custom_target(web
    COMMAND ${CMAKE_COMMAND} -E echo "web: em++ not found; bash scripts/setup.sh web installs it"
    COMMAND ${CMAKE_COMMAND} -E false)
endif()
