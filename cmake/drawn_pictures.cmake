# SPDX-License-Identifier: GPL-3.0-or-later
# The program's SVG pictures drawn into PNG files when it is built, into the resources of a
# target beside the SVGs: "name.png" at the picture's own size for PICTURES, "name-16.png" …
# "name-64.png" for ICONS. forms/drawn_pictures.h reads them with Qt's own PNG reader, so that
# showing them needs neither Qt's SVG module nor its image plugins.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

function(tamvero_drawn_pictures target prefix)
  cmake_parse_arguments(DRAWN "" "" "PICTURES;ICONS" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/drawn)
  set(pngs)
  foreach(svg ${DRAWN_PICTURES})
    get_filename_component(name ${svg} NAME_WE)
    add_custom_command(OUTPUT ${dir}/${name}.png
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${RSVG_CONVERT} --output=${dir}/${name}.png ${svg}
      DEPENDS ${svg}
      COMMENT "Drawing ${name}.png")
    list(APPEND pngs ${dir}/${name}.png)
  endforeach()
  foreach(svg ${DRAWN_ICONS})
    get_filename_component(name ${svg} NAME_WE)
    foreach(size 16 32 48 64)
      add_custom_command(OUTPUT ${dir}/${name}-${size}.png
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${dir}/${name}-${size}.png ${svg}
        DEPENDS ${svg}
        COMMENT "Drawing ${name}-${size}.png")
      list(APPEND pngs ${dir}/${name}-${size}.png)
    endforeach()
  endforeach()
  qt_add_resources(${target} ${target}_drawn_pictures PREFIX ${prefix} BASE ${dir} FILES ${pngs})
endfunction()
