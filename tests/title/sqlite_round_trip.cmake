# Plays two scenarios in two processes on one data folder, so that the second sees only
# what the first left in the SQLite store on disk.
#
#   cmake -DTHREEROOMS=<program> -DDATA_DIR=<folder> -DPLAY=<scn> -DRESUME=<scn>
#         -P sqlite_round_trip.cmake
foreach(var THREEROOMS DATA_DIR PLAY RESUME)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "sqlite_round_trip.cmake: -D${var}=... is missing")
  endif()
endforeach()

# A fresh folder every time: a store left from an earlier run would hide a lost write.
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")

function(play scenario)
  execute_process(
    COMMAND "${THREEROOMS}" run-script "${scenario}" --data-dir "${DATA_DIR}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  message("${scenario}:\n${output}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${scenario} ended with status ${status}")
  endif()
endfunction()

play("${PLAY}")
file(GLOB left "${DATA_DIR}/*")
if(NOT left)
  message(FATAL_ERROR "the first run left nothing in ${DATA_DIR}")
endif()
play("${RESUME}")
file(REMOVE_RECURSE "${DATA_DIR}")
