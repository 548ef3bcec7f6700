# Runs PROGRAM with ARGS ("|"-separated) in WORKDIR with THREEROOMS_ASSETS=ASSETS, and fails
# unless the exit status is STATUS, stdout is STDOUT and stderr is STDERR (or the contents
# of STDERR_FILE), each exactly.
string(REPLACE "|" ";" args "${ARGS}")
set(ENV{THREEROOMS_ASSETS} "${ASSETS}")
execute_process(
  COMMAND ${PROGRAM} ${args}
  WORKING_DIRECTORY ${WORKDIR}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)

if(STDERR_FILE)
  file(READ ${STDERR_FILE} STDERR)
endif()
set(failed FALSE)
if(NOT status STREQUAL STATUS)
  message(SEND_ERROR "exit status ${status}, expected ${STATUS}")
  set(failed TRUE)
endif()
if(NOT out STREQUAL STDOUT)
  message(SEND_ERROR "stdout was:\n${out}\nexpected:\n${STDOUT}")
  set(failed TRUE)
endif()
if(NOT err STREQUAL STDERR)
  message(SEND_ERROR "stderr was:\n${err}\nexpected:\n${STDERR}")
  set(failed TRUE)
endif()
if(failed)
  string(REPLACE ";" " " shown "${args}")
  message(FATAL_ERROR "${PROGRAM} ${shown}: not as expected")
endif()
