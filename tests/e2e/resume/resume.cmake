# Plays the walkthrough's stages, the numbered scenarios in STAGES_DIR, in their order, each
# in a process of its own on one data folder, so that every stage but the first starts from
# what the one before left in the SQLite store on disk, through the title screen's Load Game.
#
#   cmake -DTHREEROOMS=<program> -DDATA_DIR=<folder> -DSTAGES_DIR=<folder> -P resume.cmake
foreach(var THREEROOMS DATA_DIR STAGES_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "resume.cmake: -D${var}=... is missing")
  endif()
endforeach()

# A fresh folder every time: a store left from an earlier run would hide a lost write.
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")

file(GLOB stages "${STAGES_DIR}/*.scn")
list(SORT stages)
if(NOT stages)
  message(FATAL_ERROR "resume.cmake: no scenarios in ${STAGES_DIR}")
endif()

foreach(stage ${stages})
  execute_process(
    COMMAND "${THREEROOMS}" run-script "${stage}" --data-dir "${DATA_DIR}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  message("${stage}:\n${output}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${stage} ended with status ${status}")
  endif()
endforeach()
file(REMOVE_RECURSE "${DATA_DIR}")
