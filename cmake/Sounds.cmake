# The application folders "sounds" and "music": every effect, spoken line and music track, made by
# the sound generator from its list. Made again only when the generator or the list changes.
set(SOUNDS_LIST ${CMAKE_SOURCE_DIR}/tools/soundgen/sounds.txt)
set(SOUNDS_STAMP ${CMAKE_BINARY_DIR}/tools/soundgen/sounds.stamp)
add_custom_command(OUTPUT ${SOUNDS_STAMP}
  COMMAND soundgen --list ${SOUNDS_LIST} --out ${BREVORN_DATA_DIR} --stamp ${SOUNDS_STAMP}
  DEPENDS soundgen ${SOUNDS_LIST}
  COMMENT "Making the sounds and music into ${BREVORN_DATA_DIR}")
add_custom_target(sounds DEPENDS ${SOUNDS_STAMP})
# Made before the game library, so a game or test run always finds them.
add_dependencies(brevorn_core sounds)

# The same list makes the same bytes on every run.
if(BREVORN_TESTS)
  add_test(NAME soundgen_same_bytes
    COMMAND ${CMAKE_COMMAND} -DSOUNDGEN=$<TARGET_FILE:soundgen> -DLIST=${SOUNDS_LIST}
      -DDATA=${BREVORN_DATA_DIR} -DOUT=${CMAKE_BINARY_DIR}/tools/soundgen/again
      -P ${CMAKE_SOURCE_DIR}/tools/soundgen/SameBytes.cmake)
endif()
