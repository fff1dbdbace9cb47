# Headers, type libraries and proxy code from IDL. A type library belongs to one architecture, so each preset makes
# its own.

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    find_program(PLINTAVO_WIDL i686-w64-mingw32-widl REQUIRED)
    set(stdole_folder /usr/lib/i386-linux-gnu/wine/i386-windows)
else()
    find_program(PLINTAVO_WIDL x86_64-w64-mingw32-widl REQUIRED)
    set(stdole_folder /usr/lib/x86_64-linux-gnu/wine/x86_64-windows)
endif()
set(PLINTAVO_WIDL_FLAGS -I/usr/include/wine/wine/windows -L${stdole_folder} -I${PROJECT_SOURCE_DIR}/src/interfaces
    CACHE INTERNAL "")
set(PLINTAVO_INTERFACES_DIR ${PROJECT_BINARY_DIR}/generated/interfaces CACHE INTERNAL "")
file(MAKE_DIRECTORY ${PLINTAVO_INTERFACES_DIR})

# plintavo_widl(<output> <idl> <widl option>...)
function(plintavo_widl output idl)
    cmake_path(ABSOLUTE_PATH idl)
    add_custom_command(OUTPUT ${output}
        COMMAND ${PLINTAVO_WIDL} ${PLINTAVO_WIDL_FLAGS} ${ARGN} -o ${output} ${idl}
        DEPENDS ${idl} ${PROJECT_SOURCE_DIR}/src/interfaces/Common.idh
        VERBATIM)
endfunction()

# plintavo_embed_type_libraries(<dll> <name>...)
# Embeds the type libraries of src/interfaces/<name>.idl as the TYPELIB resources 1, 2, ...
function(plintavo_embed_type_libraries target)
    set(id 0)
    foreach(name IN LISTS ARGN)
        math(EXPR id "${id} + 1")
        set(library ${CMAKE_CURRENT_BINARY_DIR}/${target}_${name}.tlb)
        plintavo_widl(${library} ${PROJECT_SOURCE_DIR}/src/interfaces/${name}.idl -t)
        list(APPEND libraries ${library})
        string(APPEND lines "${id} TYPELIB \"${library}\"\n")
    endforeach()

    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_TypeLibraries.rc)
    file(CONFIGURE OUTPUT ${script} CONTENT "${lines}")
    set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${libraries}")
    target_sources(${target} PRIVATE ${script} ${libraries})
endfunction()

# plintavo_merge_proxy_stub(<dll> <name>)
# Adds proxy/stub code for the interfaces that stand outside the library block of src/interfaces/<name>.idl. The DLL
# hands kMergedProxyStub of interfaces/MergedProxyStub.h to its module.
function(plintavo_merge_proxy_stub target name)
    set(idl ${PROJECT_SOURCE_DIR}/src/interfaces/${name}.idl)
    # widl takes the name of the proxy's table from the name of its file.
    set(stem ${CMAKE_CURRENT_BINARY_DIR}/${name})
    plintavo_widl(${stem}_p.c ${idl} -p -Oicf)
    plintavo_widl(${stem}_i.c ${idl} -u)
    file(CONFIGURE OUTPUT ${stem}_entries.c CONTENT [[
#include <rpcproxy.h>
EXTERN_PROXY_FILE(@name@)
PROXYFILE_LIST_START REFERENCE_PROXY_FILE(@name@), PROXYFILE_LIST_END
DLLDATA_ROUTINES(aProxyFileList, GET_DLL_CLSID)
]] @ONLY)

    set(sources ${stem}_p.c ${stem}_i.c ${stem}_entries.c)
    set_source_files_properties(${sources} PROPERTIES
        COMPILE_DEFINITIONS "ENTRY_PREFIX=Prx;REGISTER_PROXY_DLL;PROXY_DELEGATION"
        COMPILE_OPTIONS -w
        INCLUDE_DIRECTORIES ${PLINTAVO_INTERFACES_DIR})
    set_property(SOURCE ${stem}_p.c APPEND PROPERTY COMPILE_OPTIONS -include interfaces/ProxyPrelude.h)
    target_sources(${target} PRIVATE ${sources})
    target_link_libraries(${target} PRIVATE interfaces rpcrt4)
endfunction()
