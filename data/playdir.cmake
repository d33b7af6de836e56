# Prepares the play directory: the font and the picture are refreshed on every
# build; the cube file is copied only when there is none, so that a player's
# saves and settings survive rebuilds.
file(MAKE_DIRECTORY ${PLAY})
file(COPY ${DATA}/torix.fnt ${DATA}/torix.pcy DESTINATION ${PLAY})
if(NOT EXISTS ${PLAY}/torix.sav)
  file(COPY ${DATA}/torix.sav DESTINATION ${PLAY})
endif()
