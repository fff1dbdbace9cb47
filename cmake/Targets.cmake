# The kinds of target in this project. Everything that runs lands in build/<preset>/bin.

# plintavo_library(<name> SOURCES <file>... [LINK <library>...])
# A static library: code that is linked into several DLLs or programs.
function(plintavo_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINK")
    add_library(${name} STATIC ${arg_SOURCES})
    target_link_libraries(${name} PUBLIC ${arg_LINK})
endfunction()

# plintavo_dll(<name> DESCRIPTION <text> [COMPANY <text>] [COM_SERVER] [TEST_ONLY] SOURCES <file>... [LINK <library>...])
# <name>.dll with its version resource. It exports what is marked dllexport or listed in a .def file, and nothing else.
# COM_SERVER adds DllMain and the four COM exports; the DLL then defines com::GetModule(). TEST_ONLY is not shipped.
function(plintavo_dll name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "COM_SERVER;TEST_ONLY" "DESCRIPTION;COMPANY" "SOURCES;LINK")
    if(NOT arg_COMPANY)
        set(arg_COMPANY "Velmora GmbH")
    endif()
    string(REPLACE "." "," version_numbers ${PROJECT_VERSION})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/Version.rc.in ${name}Version.rc @ONLY)

    add_library(${name} SHARED ${arg_SOURCES} ${CMAKE_CURRENT_BINARY_DIR}/${name}Version.rc)
    set_target_properties(${name} PROPERTIES PREFIX "" LINKER_LANGUAGE CXX)
    target_link_options(${name} PRIVATE LINKER:--exclude-all-symbols,--enable-stdcall-fixup)
    target_link_libraries(${name} PRIVATE ${arg_LINK})
    add_dependencies(${name} runtime_files)
    if(arg_COM_SERVER)
        target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/com/ServerExports.def)
        target_link_libraries(${name} PRIVATE platform_server_exports platform)
    endif()
    if(NOT arg_TEST_ONLY)
        install(TARGETS ${name} RUNTIME DESTINATION .)
    endif()
endfunction()

# plintavo_test(<name> SOURCES <file>... [LINK <library>...] [NEEDS <target>...] [SHARDS <count>])
# A GoogleTest program. CTest runs it in a new Wine prefix with a display of its own, so it may register servers and
# take the focus. NEEDS names what it loads at run time; SHARDS spreads a slow program over that many parallel runs.
function(plintavo_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "SHARDS" "SOURCES;LINK;NEEDS")
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE test_main ${arg_LINK})
    add_dependencies(${name} runtime_files ${arg_NEEDS})

    if(NOT arg_SHARDS)
        add_test(NAME ${name} COMMAND ${name})
        return()
    endif()
    foreach(shard RANGE 1 ${arg_SHARDS})
        math(EXPR index "${shard} - 1")
        add_test(NAME ${name}.${shard} COMMAND ${name})
        set_tests_properties(${name}.${shard} PROPERTIES
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${arg_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
endfunction()
