# Pictures are kept as SVG and rendered by the build.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
find_program(PNGTOPNM pngtopnm REQUIRED)
find_program(PPMTOBMP ppmtobmp REQUIRED)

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

# plintavo_bitmap(<output.bmp> <source.svg> <background colour>)
# A 24-bit bitmap of the size that the source states.
function(plintavo_bitmap output source background)
    cmake_path(ABSOLUTE_PATH source)
    cmake_path(GET output STEM name)
    set(image ${CMAKE_CURRENT_BINARY_DIR}/${name}.png)
    add_custom_command(OUTPUT ${output} BYPRODUCTS ${image} DEPENDS ${source}
        COMMAND ${RSVG_CONVERT} --background-color ${background} --output ${image} ${source}
        COMMAND ${PNGTOPNM} -quiet ${image} | ${PPMTOBMP} -quiet -bpp 24 > ${output}
        VERBATIM)
endfunction()

# plintavo_toolbox_bitmaps(<dll> <source.svg>...)
# Embeds 16 x 16 pictures as BITMAP resources. The number that a file's name starts with is its resource id.
function(plintavo_toolbox_bitmaps target)
    foreach(source ${ARGN})
        cmake_path(GET source STEM name)
        string(REGEX MATCH "[1-9][0-9]*" id ${name})
        set(bitmap ${CMAKE_CURRENT_BINARY_DIR}/${name}.bmp)
        # A toolbox leaves this grey out.
        plintavo_bitmap(${bitmap} ${source} silver)
        list(APPEND bitmaps ${bitmap})
        string(APPEND lines "${id} BITMAP \"${bitmap}\"\n")
    endforeach()

    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_ToolboxBitmaps.rc)
    file(CONFIGURE OUTPUT ${script} CONTENT "${lines}")
    set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${bitmaps}")
    target_sources(${target} PRIVATE ${script})
endfunction()
