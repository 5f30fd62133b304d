# Makes the sounds again into a fresh folder and compares every file with the build's own: a sound
# that comes out differently from one run to the next is caught here.
# Arguments: -DSOUNDGEN=<tool> -DLIST=<sounds.txt> -DDATA=<application folder> -DOUT=<scratch folder>
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${SOUNDGEN}" --list "${LIST}" --out "${OUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "soundgen failed: ${result}")
endif()
file(GLOB_RECURSE made RELATIVE "${OUT}" "${OUT}/*.mp3")
list(LENGTH made count)
if(count EQUAL 0)
  message(FATAL_ERROR "soundgen made no files")
endif()
foreach(name IN LISTS made)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${name}" "${DATA}/${name}"
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(SEND_ERROR "${name} differs from the build's own")
  endif()
endforeach()
file(REMOVE_RECURSE "${OUT}")
message(STATUS "${count} files made twice with the same bytes")
