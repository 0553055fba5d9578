# SPDX-License-Identifier: GPL-3.0-or-later
# The program's SVG pictures drawn when it is built, into the resources of a target beside the
# SVGs: "name.pixels" at the picture's own size for PICTURES, "name-16.pixels" …
# "name-64.pixels" for ICONS. Each is drawn as a PNG file with rsvg-convert and then turned into
# the pixels that the program shows (cmake/picture_pixels.cpp), which forms/drawn_pictures.h
# copies into its pictures: showing them needs neither Qt's SVG module nor its image plugins, and
# starting the program decodes no PNG.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

add_executable(tamvero_picture_pixels ${CMAKE_CURRENT_LIST_DIR}/picture_pixels.cpp)
target_link_libraries(tamvero_picture_pixels PRIVATE Qt6::Gui)
# A tool of the build: run without the sanitizers, whose leak report at its end would fail it.
target_compile_options(tamvero_picture_pixels PRIVATE -fno-sanitize=all)
target_link_options(tamvero_picture_pixels PRIVATE -fno-sanitize=all)

# Draws `svg` as dir/name.pixels (the arguments after `out` go to rsvg-convert) and appends it to
# the list `out`.
function(tamvero_draw_pixels svg dir name out)
  add_custom_command(OUTPUT ${dir}/${name}.pixels
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${RSVG_CONVERT} ${ARGN} --output=${dir}/${name}.png ${svg}
    COMMAND tamvero_picture_pixels ${dir}/${name}.png ${dir}/${name}.pixels
    DEPENDS ${svg} tamvero_picture_pixels
    COMMENT "Drawing ${name}.pixels")
  set(${out} ${${out}} ${dir}/${name}.pixels PARENT_SCOPE)
endfunction()

function(tamvero_drawn_pictures target prefix)
  cmake_parse_arguments(DRAWN "" "" "PICTURES;ICONS" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/drawn)
  set(drawings)
  foreach(svg ${DRAWN_PICTURES})
    get_filename_component(name ${svg} NAME_WE)
    tamvero_draw_pixels(${svg} ${dir} ${name} drawings)
  endforeach()
  foreach(svg ${DRAWN_ICONS})
    get_filename_component(name ${svg} NAME_WE)
    foreach(size 16 32 48 64)
      tamvero_draw_pixels(${svg} ${dir} ${name}-${size} drawings --width=${size} --height=${size})
    endforeach()
  endforeach()
  # Kept uncompressed: reading them is then a copy.
  qt_add_resources(${target} ${target}_drawn_pictures PREFIX ${prefix} BASE ${dir} FILES ${drawings}
    OPTIONS --no-compress)
endfunction()
