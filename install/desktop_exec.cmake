# Run by cmake --install: writes the desktop entry with its Exec line naming
# the launcher of this install, ${CMAKE_INSTALL_PREFIX}/${torix_bindir}/torix,
# quoted as desktop entries quote arguments when the path holds anything but
# plain characters. Set before: torix_bindir, torix_desktop_in, torix_desktop_out.
set(launcher "${CMAKE_INSTALL_PREFIX}/${torix_bindir}/torix")
if(launcher MATCHES "^[A-Za-z0-9/._+-]+$")
  set(exec "${launcher}")
else()
  # Inside quotes " ` $ and \ take a backslash, and the entry's own string
  # escaping doubles every backslash once more.
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${launcher}")
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  set(exec "\"${quoted}\"")
endif()
file(READ "${torix_desktop_in}" text)
string(REGEX MATCH "\nExec=[^\n]*" line "${text}")
string(REPLACE "${line}" "\nExec=${exec}" text "${text}")
file(WRITE "${torix_desktop_out}" "${text}")
