# The install (launcher, desktop entry, metainfo) and the Debian package.
add_test(NAME install.launcher
  COMMAND bash ${CMAKE_SOURCE_DIR}/install/launcher_test.sh ${CMAKE_BINARY_DIR} ${TORIX_VERSION})
set_tests_properties(install.launcher PROPERTIES TIMEOUT 120 LABELS package)
add_test(NAME install.replay COMMAND bash ${CMAKE_SOURCE_DIR}/install/replay_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(install.replay PROPERTIES TIMEOUT 120 LABELS package)
# The package is built with flags of its own: a sanitizer build adds nothing.
if(NOT TORIX_SANITIZE)
  add_test(NAME package.deb
    COMMAND bash ${CMAKE_SOURCE_DIR}/install/deb_test.sh ${CMAKE_SOURCE_DIR} $<TARGET_FILE:torix-headless>)
  set_tests_properties(package.deb PROPERTIES TIMEOUT 1200 SKIP_RETURN_CODE 77 LABELS package)
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  add_test(NAME install.metainfo
    COMMAND ${APPSTREAMCLI} validate --no-net --explain
      ${CMAKE_BINARY_DIR}/launcher/io.github.torix.Torix.metainfo.xml)
  set_tests_properties(install.metainfo PROPERTIES LABELS package)
endif()
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  add_test(NAME install.desktop COMMAND ${DESKTOP_FILE_VALIDATE} ${CMAKE_SOURCE_DIR}/install/torix.desktop)
  set_tests_properties(install.desktop PROPERTIES LABELS package)
endif()
# make play's folder: the player's data folder, out of reach of make clean.
add_test(NAME install.play_folder
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/play_folder_test.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/data)
set_tests_properties(install.play_folder PROPERTIES TIMEOUT 60 LABELS package)
# Each install writes the desktop entry of its prefix into the build folder
# first (install/desktop_exec.cmake): two at once would mix them up.
set_tests_properties(install.launcher install.replay PROPERTIES RESOURCE_LOCK build_install)
