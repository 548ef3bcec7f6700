# Plays a short monkey run, then checks its steps as a scenario frame by frame.
execute_process(COMMAND ${MONKEY} --seed ${SEED} --events 1500 --trail ${TRAIL}
                RESULT_VARIABLE played)
if(NOT played EQUAL 0)
  message(FATAL_ERROR "the monkey run of seed ${SEED} failed (${played})")
endif()
execute_process(COMMAND ${CHECK} --seed ${SEED} ${TRAIL} RESULT_VARIABLE checked)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "a frame drawn as the window draws it differs from a full redraw (seed ${SEED})")
endif()
