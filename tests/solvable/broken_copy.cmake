# Breaks a copy of the game's assets on purpose and checks that check-solvable finds the dead
# end: status 1, a scenario written for it, and that scenario played by run-script on the
# same copy holds.
#
#   cmake -DTHREEROOMS=<program> -DASSETS=<assets> -DWORK=<folder> -DBREAK=<how> -P broken_copy.cmake
#
# BREAK is one of
#   stuck    the arrows turn no more: every item away from the study's front wall, and so
#            the way to the last door, is out of reach from New Game.
foreach(var THREEROOMS ASSETS WORK BREAK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "broken_copy.cmake: -D${var}=... is missing")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${ASSETS}/" DESTINATION "${WORK}/assets")

# Unbinds a button: its binding list, exactly as the layout writes it, becomes empty.
function(unbind file binding)
  file(READ "${WORK}/assets/layouts/${file}" text)
  string(FIND "${text}" "\"onTap\": [\"${binding}\"]" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "broken_copy.cmake: ${file} has no button bound to ${binding} alone")
  endif()
  string(REPLACE "\"onTap\": [\"${binding}\"]" "\"onTap\": []" text "${text}")
  file(WRITE "${WORK}/assets/layouts/${file}" "${text}")
endfunction()

if(BREAK STREQUAL "stuck")
  unbind(GameScene.json MoveManager.PushButtonLeft)
  unbind(GameScene.json MoveManager.PushButtonRight)
else()
  message(FATAL_ERROR "broken_copy.cmake: no way to break \"${BREAK}\"")
endif()

set(ENV{THREEROOMS_ASSETS} "${WORK}/assets")
execute_process(
  COMMAND "${THREEROOMS}" check-solvable --quiet --scenarios "${WORK}/dead-ends"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
message("${output}")
if(NOT status EQUAL 1)
  message(FATAL_ERROR "check-solvable ended with status ${status}, not 1")
endif()
if(NOT output MATCHES "dead ends: [1-9]")
  message(FATAL_ERROR "check-solvable named no dead end")
endif()
file(GLOB scenarios "${WORK}/dead-ends/*.scn")
if(NOT scenarios)
  message(FATAL_ERROR "check-solvable wrote no scenario for its dead ends")
endif()
foreach(scenario ${scenarios})
  execute_process(
    COMMAND "${THREEROOMS}" run-script "${scenario}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE played
    ERROR_VARIABLE played)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${scenario} does not reach its dead end:\n${played}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
