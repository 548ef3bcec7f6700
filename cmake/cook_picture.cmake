# Cooks one SVG into a PNG (cmake -DSVG=... -DPNG=... -DZOOM=... -DRSVG=... -P cook_picture.cmake)
# after checking the size it declares: rsvg-convert draws a picture at whatever size it says,
# and a 20000 x 20000 one takes seconds and gigabytes before anything refuses it. The bound is
# the game's own (kMaxPictureSide of platform/picture_file.h, which checks the same when a
# picture is loaded): 4096 pixels a side, at 96 pixels an inch.
cmake_minimum_required(VERSION 3.25)
set(max_side 4096)

# A length as whole thousandths of a pixel in OUT, or "" when it is not a plain decimal number
# with one of SVG's absolute units (a percentage, an exponent).
function(tr_svg_length_millipixels text out)
  set(${out} "" PARENT_SCOPE)
  string(STRIP "${text}" text)
  if(text STREQUAL "" OR text MATCHES "^\\+?\\.?[a-z]*$")
    return()  # no digits
  endif()
  if(NOT text MATCHES "^\\+?([0-9]*)(\\.([0-9]*))?(px|pt|pc|in|cm|mm)?$")
    return()
  endif()
  set(whole "${CMAKE_MATCH_1}")
  set(fraction "${CMAKE_MATCH_3}000")
  set(unit "${CMAKE_MATCH_4}")
  string(LENGTH "${whole}" digits)
  if(digits GREATER 9)
    set(whole 999999999)  # far past any bound; keeps the sums below within 64 bits
  endif()
  string(SUBSTRING "${fraction}" 0 3 fraction)
  # Pixels per unit, times a thousand.
  set(per_px 1000)
  set(per_pt 1333)
  set(per_pc 16000)
  set(per_in 96000)
  set(per_cm 37795)
  set(per_mm 3780)
  if(unit STREQUAL "")
    set(unit px)
  endif()
  math(EXPR millis "(0${whole} * 1000 + 1${fraction} - 1000) * ${per_${unit}} / 1000")
  set(${out} "${millis}" PARENT_SCOPE)
endfunction()

# The value of attribute NAME in the start tag TAG, in double or single quotes.
function(tr_svg_attribute tag name out)
  set(${out} "" PARENT_SCOPE)
  # One MATCHES at a time: a failed one clears what the one before it found.
  foreach(quote "\"" "'")
    if(tag MATCHES "[ \t\r\n]${name}[ \t\r\n]*=[ \t\r\n]*${quote}([^${quote}]*)${quote}")
      set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

file(READ "${SVG}" head LIMIT 65536)
string(REGEX REPLACE "<!--([^-]|-[^-])*-->" "" head "${head}")
if(NOT head MATCHES "<svg([ \t\r\n/][^>]*)?>")
  message(FATAL_ERROR "${SVG}: not an SVG picture (no <svg> element at its start)")
endif()
set(tag " ${CMAKE_MATCH_1}")
tr_svg_attribute("${tag}" width width_text)
tr_svg_attribute("${tag}" height height_text)
tr_svg_attribute("${tag}" viewBox box_text)
tr_svg_length_millipixels("${width_text}" width)
tr_svg_length_millipixels("${height_text}" height)
# A percentage leaves the size to the viewBox; any other length this cannot read might say
# anything, so it is not drawn.
foreach(side width height)
  set(text "${${side}_text}")
  if("${${side}}" STREQUAL "" AND NOT text STREQUAL "" AND NOT text MATCHES "%[ \t]*$")
    message(FATAL_ERROR "${SVG}: its ${side} \"${${side}_text}\" is not a length the cooker "
                        "reads (a decimal number, in px, pt, pc, in, cm or mm)")
  endif()
endforeach()
string(REGEX REPLACE "[ \t\r\n,]+" ";" box "${box_text}")
string(STRIP "${box}" box)
set(box_width "")
set(box_height "")
list(LENGTH box box_length)
if(box_length EQUAL 4)
  list(GET box 2 box_width_text)
  list(GET box 3 box_height_text)
  tr_svg_length_millipixels("${box_width_text}" box_width)
  tr_svg_length_millipixels("${box_height_text}" box_height)
  if("${box_width}" STREQUAL "" OR "${box_height}" STREQUAL "" OR "${box_width}" EQUAL 0 OR
     "${box_height}" EQUAL 0)
    set(box_width "")
    set(box_height "")
  endif()
endif()
# A side left out follows the viewBox's proportions; both left out, the viewBox's size.
if(NOT "${box_width}" STREQUAL "")
  if("${width}" STREQUAL "" AND NOT "${height}" STREQUAL "")
    math(EXPR width "${height} * ${box_width} / ${box_height}")
  elseif("${height}" STREQUAL "" AND NOT "${width}" STREQUAL "")
    math(EXPR height "${width} * ${box_height} / ${box_width}")
  elseif("${width}" STREQUAL "" AND "${height}" STREQUAL "")
    set(width ${box_width})
    set(height ${box_height})
  endif()
endif()
if("${width}" STREQUAL "" OR "${height}" STREQUAL "" OR "${width}" EQUAL 0 OR
   "${height}" EQUAL 0)
  message(FATAL_ERROR "${SVG}: declares no size of its own (width and height, or a viewBox, "
                      "on its <svg> element)")
endif()
math(EXPR bound "${max_side} * 1000")
if("${width}" GREATER bound OR "${height}" GREATER bound)
  math(EXPR width_px "(${width} + 500) / 1000")
  math(EXPR height_px "(${height} + 500) / 1000")
  message(FATAL_ERROR "${SVG}: declares ${width_px} x ${height_px} pixels; a picture may be at "
                      "most ${max_side} on a side")
endif()

get_filename_component(png_dir "${PNG}" DIRECTORY)
file(MAKE_DIRECTORY "${png_dir}")
execute_process(
  COMMAND "${RSVG}" --format=png --zoom=${ZOOM} --output "${PNG}" "${SVG}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${PNG}")
  message(FATAL_ERROR "${SVG}: rsvg-convert could not cook it (status ${status})")
endif()
