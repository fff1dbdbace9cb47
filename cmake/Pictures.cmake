# Pictures are kept as SVG and rendered by the build.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)

# plintavo_icon(<output.ico> <source.svg> <size>...)
function(plintavo_icon output source)
    cmake_path(ABSOLUTE_PATH source)
    cmake_path(GET output STEM name)
    foreach(size ${ARGN})
        set(image ${CMAKE_CURRENT_BINARY_DIR}/${name}-${size}.png)
        list(APPEND images ${image})
        list(APPEND commands COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${image} ${source})
    endforeach()
    add_custom_command(OUTPUT ${output} BYPRODUCTS ${images} DEPENDS ${source}
        ${commands}
        COMMAND ${ICOTOOL} --create --output ${output} ${images}
        VERBATIM)
endfunction()
