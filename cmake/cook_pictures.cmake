# Pictures are cooked into PNGs at build time, at TR_PICTURE_ZOOM pixels per layout unit: each
# SVG given (under ${TR_ASSETS_DIR}) becomes a PNG at the same place under COOKED_DIR.
# Sets OUT_VAR to the list of the PNGs, for a target to depend on.
function(tr_cook_svg_pictures OUT_VAR COOKED_DIR)
  set(pngs)
  foreach(svg IN LISTS ARGN)
    file(RELATIVE_PATH rel "${TR_ASSETS_DIR}" "${svg}")
    string(REGEX REPLACE "\\.svg$" ".png" rel_png "${rel}")
    set(png "${COOKED_DIR}/${rel_png}")
    get_filename_component(png_dir "${png}" DIRECTORY)
    add_custom_command(
      OUTPUT "${png}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${png_dir}"
      COMMAND ${TR_RSVG_CONVERT} --format=png --zoom=${TR_PICTURE_ZOOM} --output "${png}" "${svg}"
      DEPENDS "${svg}"
      COMMENT "Cooking ${rel}"
      VERBATIM)
    list(APPEND pngs "${png}")
  endforeach()
  set(${OUT_VAR} "${pngs}" PARENT_SCOPE)
endfunction()
