# Plays SCENARIO with the game's assets but the settings file SETTINGS, and checks that it
# passes and that every bad advert setting was named.
file(REMOVE_RECURSE "${WORK}")
file(COPY "${ASSETS}/" DESTINATION "${WORK}/assets")
file(COPY_FILE "${SETTINGS}" "${WORK}/assets/settings.json")
set(ENV{THREEROOMS_ASSETS} "${WORK}/assets")
execute_process(COMMAND "${THREEROOMS}" run-script "${SCENARIO}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}\n${out}${err}")
endif()
foreach(expected
    "\"androidBannerUnitId\": \"house banner\" is not an advert unit identifier"
    "\"iosBannerUnitId\": \"house/"
    "\"androidInterstitialUnitId\": missing, so the game runs without that advert")
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no message holding: ${expected}\n${out}${err}")
  endif()
endforeach()
