# The picture cooker on SVGs made here: a good one becomes a PNG, one declaring a size too large
# to draw is refused by name before rsvg-convert sees it, and nothing is left of it.
#   cmake -DCOOK=cook_picture.cmake -DRSVG=rsvg-convert -DWORK=DIR -P cook_picture_test.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(failures 0)

# Writes NAME.svg with the attributes ATTRS on its <svg> element, cooks it, and checks that it
# is cooked (EXPECT "") or refused with a message matching EXPECT.
function(cook_case name attrs expect)
  set(svg "${WORK}/${name}.svg")
  set(png "${WORK}/cooked/${name}.png")
  file(WRITE "${svg}" "<?xml version=\"1.0\"?>\n<!-- <svg width=\"99999\"> -->\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" ${attrs}>"
                      "<rect width=\"1\" height=\"1\"/></svg>\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSVG=${svg} -DPNG=${png} -DZOOM=1 -DRSVG=${RSVG} -P ${COOK}
    RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
  string(REGEX REPLACE "[ \n]+" " " err "${err}")
  if(expect STREQUAL "")
    if(NOT status EQUAL 0 OR NOT EXISTS "${png}")
      message(SEND_ERROR "${name}: expected a PNG, got status ${status}: ${err}")
    endif()
  elseif(status EQUAL 0 OR NOT err MATCHES "${expect}" OR EXISTS "${png}")
    message(SEND_ERROR "${name}: expected a refusal matching \"${expect}\", got status "
                       "${status}: ${err}")
  endif()
endfunction()

set(large "pixels; a picture may be at most 4096 on a side")
cook_case(good [=[width="40" height="30" viewBox="0 0 40 30"]=] "")
cook_case(at_the_bound [=[width='4096' height='4096']=] "")
cook_case(viewbox_only [=[viewBox="0 0 700 600"]=] "")
cook_case(percent [=[width="100%" height="100%" viewBox="0 0 70 60"]=] "")
cook_case(huge [=[width="20000" height="20000" viewBox="0 0 20000 20000"]=]
          "huge.svg: declares 20000 x 20000 ${large}")
cook_case(tall [=[width="100" height="4097px"]=] "tall.svg: declares 100 x 4097 ${large}")
cook_case(millimetres [=[width="2000mm" height="10mm"]=]
          "millimetres.svg: declares 7560 x 38 ${large}")
cook_case(huge_viewbox [=[viewBox="-10 -10 5000 20"]=]
          "huge_viewbox.svg: declares 5000 x 20 ${large}")
cook_case(proportions [=[width="4000" viewBox="0,0,1,2"]=]
          "proportions.svg: declares 4000 x 8000 ${large}")
cook_case(exponent [=[width="1e5" height="10" viewBox="0 0 10 10"]=]
          "exponent.svg: its width \"1e5\" is not a length the cooker reads")
cook_case(sizeless "" "sizeless.svg: declares no size of its own")
