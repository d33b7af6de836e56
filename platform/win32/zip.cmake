# Makes the player's zip (cmake -P): EXE, the three data files from DATA,
# LICENSE as LICENSE.txt and README as README.txt with CR LF line ends,
# staged in STAGE, written to ZIP.
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
file(COPY ${EXE} ${DATA}/torix.fnt ${DATA}/torix.pcy ${DATA}/torix.sav DESTINATION ${STAGE})
foreach(pair "${LICENSE}|LICENSE.txt" "${README}|README.txt")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  file(READ ${from} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${STAGE}/${to} "${text}")
endforeach()
file(REMOVE ${ZIP})
execute_process(COMMAND zip -q -X -9 ${ZIP} torix.exe torix.fnt torix.pcy torix.sav LICENSE.txt README.txt
  WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "zip failed (${rc}); is zip installed (scripts/setup.sh windows)?")
endif()
