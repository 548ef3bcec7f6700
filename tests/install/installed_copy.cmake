# Installs the build into a scratch prefix, moves the whole prefix somewhere else, and plays
# the installed program from an unrelated folder: it must find its layouts, sounds and
# cooked pictures beside itself, and THREEROOMS_ASSETS must still win.
#   cmake -DBUILD=<build tree> -DSOURCE=<checkout> -DWORK=<scratch> -P installed_copy.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/elsewhere")
unset(ENV{THREEROOMS_ASSETS})

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${WORK}/first"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()
file(RENAME "${WORK}/first" "${WORK}/moved")
set(program "${WORK}/moved/bin/threerooms")
set(data "${WORK}/moved/share/threerooms")

# Every layout, part files in subfolders included, and a cooked PNG for every SVG.
foreach(kind layouts sounds)
  file(GLOB_RECURSE wanted RELATIVE "${SOURCE}/assets/${kind}" "${SOURCE}/assets/${kind}/*.json")
  file(GLOB_RECURSE got RELATIVE "${data}/assets/${kind}" "${data}/assets/${kind}/*.json")
  if(NOT wanted STREQUAL got)
    message(FATAL_ERROR "installed ${kind}: ${got}\nexpected: ${wanted}")
  endif()
endforeach()
file(GLOB_RECURSE svgs RELATIVE "${SOURCE}/assets" "${SOURCE}/assets/pictures/*.svg")
foreach(svg IN LISTS svgs)
  string(REGEX REPLACE "\\.svg$" ".png" png "${svg}")
  if(NOT EXISTS "${data}/cooked/${png}")
    message(FATAL_ERROR "the cooked picture ${png} is not installed")
  endif()
endforeach()

function(run expected_status expected_output)
  execute_process(COMMAND "${program}" ${ARGN}
                  WORKING_DIRECTORY "${WORK}/elsewhere"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status STREQUAL expected_status OR NOT out MATCHES "${expected_output}")
    string(REPLACE ";" " " shown "${ARGN}")
    message(FATAL_ERROR "threerooms ${shown}: status ${status}, output:\n${out}${err}")
  endif()
endfunction()

run(0 "layouts checked, no problems" check-layout)
run(0 "sound recipes checked, no problems" check-sounds)
run(0 "every line held" run-script "${SOURCE}/tests/e2e/title_new_game.scn" --data-dir data)
# Every picture is found (a missing one fails the command).
run(0 "every line held" screenshot title.png)
if(NOT EXISTS "${WORK}/elsewhere/title.png")
  message(FATAL_ERROR "screenshot drew no title.png")
endif()

# It is the installed layouts that are read...
file(WRITE "${data}/assets/layouts/Extra.json" "{\"objects\": [{\"name\": 3}]}")
run(1 "3 layouts checked|layouts checked, 1 problem" check-layout)
# ...unless THREEROOMS_ASSETS names another folder.
set(ENV{THREEROOMS_ASSETS} "${SOURCE}/tests/layout/fixtures/assets")
run(0 "^2 layouts checked, no problems" check-layout)
