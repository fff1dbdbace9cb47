# The target runtime_files puts the GCC runtime and the files of data/ beside the DLLs.

# The runtime is linked shared: with a static one, a 32-bit exception thrown across a DLL boundary ends the process.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(unwinder libgcc_s_dw2-1.dll)
else()
    set(unwinder libgcc_s_seh-1.dll)
endif()

foreach(dll libstdc++-6.dll ${unwinder} libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE source OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(copy ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${dll})
    add_custom_command(OUTPUT ${copy} DEPENDS ${source} COMMAND ${CMAKE_STRIP} -o ${copy} ${source} VERBATIM)
    list(APPEND runtime_files ${copy})
endforeach()

file(GLOB data_files CONFIGURE_DEPENDS LIST_DIRECTORIES false ${PROJECT_SOURCE_DIR}/data/*)
list(FILTER data_files EXCLUDE REGEX "/CMakeLists\\.txt$")
foreach(source ${data_files})
    cmake_path(GET source FILENAME file)
    set(copy ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${file})
    add_custom_command(OUTPUT ${copy} DEPENDS ${source} COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy} VERBATIM)
    list(APPEND runtime_files ${copy})
endforeach()

file(MAKE_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
add_custom_target(runtime_files ALL DEPENDS ${runtime_files})
install(FILES ${runtime_files} DESTINATION .)
