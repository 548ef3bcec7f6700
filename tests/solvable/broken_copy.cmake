# Breaks a copy of the game's assets on purpose and checks that check-solvable finds the dead
# end: status 1, a scenario written for it, and that scenario played by run-script on the
# same copy holds.
#
#   cmake -DTHREEROOMS=<program> -DASSETS=<assets> -DWORK=<folder> -DBREAK=<how>
#         [-DSTAGES=<folder> -DSTAGE=<n>] [-DEXPECT=0] -P broken_copy.cmake
#
# With STORE (KEY=VALUE pairs, split at ","), the check starts from Load Game on a store holding just
# those keys. With STAGES, the check starts from Load Game on what the walkthrough's resumed stages 1 to
# STAGE (the numbered scenarios in STAGES, played on the real assets) left in the store.
# EXPECT=0 says the copy can still be won: the check must then prove it (status 0).
#
# BREAK is one of
#   none     nothing is broken: the real game (with EXPECT=0, proven winnable).
#   stuck    the arrows turn no more: every item away from the study's front wall, and so
#            the way to the last door, is out of reach from New Game (a needed item made
#            unreachable). From the last stage's save the game can still be won.
#   one_way  stuck, and the kitchen's last-pass lock forgets every item found: the last key,
#            needed at the last door, is held only until that one-way tap.
#   clock_wins  stuck, the red button behind the switch plate and the garden doorway lead
#            nowhere, and the way up from the clock's close-up to its hands ends the game
#            (the study's front wall alone is played, and the win is "the clock's close-up
#            can still be entered"; it shuts once the garden door is open).
foreach(var THREEROOMS ASSETS WORK BREAK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "broken_copy.cmake: -D${var}=... is missing")
  endif()
endforeach()

if(NOT DEFINED EXPECT)
  set(EXPECT 1)
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(load)
if(DEFINED STORE)
  set(lines "")
  string(REPLACE "," ";" pairs "${STORE}")
  foreach(pair ${pairs})
    string(REPLACE "=" " " pair "${pair}")
    string(APPEND lines "store ${pair}\n")
  endforeach()
  file(WRITE "${WORK}/store.scn" "${lines}frames 1\n")
  execute_process(
    COMMAND "${THREEROOMS}" run-script "${WORK}/store.scn" --data-dir "${WORK}/save"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE played
    ERROR_VARIABLE played)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the store ${STORE} cannot be written:\n${played}")
  endif()
  set(load --data-dir "${WORK}/save")
elseif(DEFINED STAGES)
  set(ENV{THREEROOMS_ASSETS} "${ASSETS}")
  file(GLOB stages "${STAGES}/*.scn")
  list(SORT stages)
  foreach(stage ${stages})
    get_filename_component(name "${stage}" NAME)
    string(REGEX MATCH "^[0-9]+" number "${name}")
    if(number GREATER STAGE)
      continue()
    endif()
    execute_process(
      COMMAND "${THREEROOMS}" run-script "${stage}" --data-dir "${WORK}/save"
      RESULT_VARIABLE status
      OUTPUT_VARIABLE played
      ERROR_VARIABLE played)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${stage} does not play:\n${played}")
    endif()
  endforeach()
  set(load --data-dir "${WORK}/save")
endif()
file(COPY "${ASSETS}/" DESTINATION "${WORK}/assets")

# Binds a button bound to `binding` alone to `instead` (a quoted list, "" for none).
function(rebind file binding instead)
  file(READ "${WORK}/assets/layouts/${file}" text)
  string(FIND "${text}" "\"onTap\": [\"${binding}\"]" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "broken_copy.cmake: ${file} has no button bound to ${binding} alone")
  endif()
  string(REPLACE "\"onTap\": [\"${binding}\"]" "\"onTap\": [${instead}]" text "${text}")
  file(WRITE "${WORK}/assets/layouts/${file}" "${text}")
endfunction()

if(BREAK STREQUAL "stuck" OR BREAK STREQUAL "one_way" OR BREAK STREQUAL "clock_wins")
  rebind(GameScene.json MoveManager.PushButtonLeft "")
  rebind(GameScene.json MoveManager.PushButtonRight "")
endif()
if(BREAK STREQUAL "one_way")
  rebind(GameScene/room2/NWALL_FRONT.json MoveManager.AAALastpass "\"ItemManager.All\"")
elseif(BREAK STREQUAL "clock_wins")
  rebind(GameScene/room1/TOKEI.json MoveManager.AATokeiup "\"MoveManager.CLEAR_Display\"")
  rebind(GameScene/room1/DENKIOPEN.json MoveManager.AAADenkipush "")
  # The garden door keeps its lock and loses its way through.
  rebind(GameScene/room1/WALL_FRONT.json
         [[MoveManager.AButton_Move", "MoveManager.AANiwa", "ItemManager.AKey2_ari]]
         "\"ItemManager.AKey2_ari\"")
elseif(NOT BREAK STREQUAL "stuck" AND NOT BREAK STREQUAL "none")
  message(FATAL_ERROR "broken_copy.cmake: no way to break \"${BREAK}\"")
endif()

set(ENV{THREEROOMS_ASSETS} "${WORK}/assets")
execute_process(
  COMMAND "${THREEROOMS}" check-solvable --quiet --scenarios "${WORK}/dead-ends" ${load}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
message("${output}")
if(EXPECT EQUAL 0)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "check-solvable ended with status ${status}, not 0")
  endif()
  file(REMOVE_RECURSE "${WORK}")
  return()
endif()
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
