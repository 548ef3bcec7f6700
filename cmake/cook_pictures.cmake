# Pictures are cooked into PNGs at build time, at TR_PICTURE_ZOOM pixels per layout unit: each
# SVG given (under ${TR_ASSETS_DIR}) becomes a PNG at the same place under COOKED_DIR.
# Sets OUT_VAR to the list of the PNGs, for a target to depend on. Each is cooked by
# cook_picture.cmake, which first refuses an SVG declaring a size too large to draw.
# tr_cook_svg_pictures_at does the same at ZOOM pixels per layout unit.
set(_tr_cook_picture_script "${CMAKE_CURRENT_LIST_DIR}/cook_picture.cmake")
function(tr_cook_svg_pictures OUT_VAR COOKED_DIR)
  tr_cook_svg_pictures_at(pngs "${COOKED_DIR}" "${TR_PICTURE_ZOOM}" ${ARGN})
  set(${OUT_VAR} "${pngs}" PARENT_SCOPE)
endfunction()

function(tr_cook_svg_pictures_at OUT_VAR COOKED_DIR ZOOM)
  set(pngs)
  foreach(svg IN LISTS ARGN)
    file(RELATIVE_PATH rel "${TR_ASSETS_DIR}" "${svg}")
    string(REGEX REPLACE "\\.svg$" ".png" rel_png "${rel}")
    set(png "${COOKED_DIR}/${rel_png}")
    add_custom_command(
      OUTPUT "${png}"
      COMMAND ${CMAKE_COMMAND} "-DSVG=${svg}" "-DPNG=${png}" "-DZOOM=${ZOOM}"
              "-DRSVG=${TR_RSVG_CONVERT}" -P "${_tr_cook_picture_script}"
      DEPENDS "${svg}" "${_tr_cook_picture_script}"
      COMMENT "Cooking ${rel}"
      VERBATIM)
    list(APPEND pngs "${png}")
  endforeach()
  set(${OUT_VAR} "${pngs}" PARENT_SCOPE)
endfunction()
