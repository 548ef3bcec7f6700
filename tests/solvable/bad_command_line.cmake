# Every bad command line of check-solvable ends with status 2 and a message naming what is
# wrong. Each case: the arguments (split at ","), then what the message must say, after "|".
set(cases
  "--bogus|unknown option"
  "--max-states|--max-states needs"
  "--max-states,0|--max-states takes"
  "--data-dir,/nonexistent/threerooms|no saved game"
  "extra.scn|it takes no file")
foreach(case ${cases})
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} given)
  math(EXPR after "${bar} + 1")
  string(SUBSTRING "${case}" ${after} -1 wanted)
  string(REPLACE "," ";" given "${given}")
  execute_process(COMMAND "${THREEROOMS}" check-solvable ${given}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 2 OR NOT out MATCHES "${wanted}")
    message(FATAL_ERROR "check-solvable ${given}: status ${status}, said:\n${out}")
  endif()
endforeach()
