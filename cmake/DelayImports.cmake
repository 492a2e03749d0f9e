# Libraries the reader needs only after its first paint (page set-up, the
# update check's web address, the screen readers' objects) are bound at their
# first call instead of at start-up: loading them and what they pull in
# (winspool, compstui, rpcrt4) costs Wine tens of milliseconds before the
# window can show. Each gets a delay-load import library made from the few
# functions that we call, so a call of any other function of theirs fails to
# link until it is listed in cmake/delay/.
function(belvane_delay_import_libraries out_var)
    set(libs)
    foreach(name IN LISTS ARGN)
        set(def ${CMAKE_SOURCE_DIR}/cmake/delay/${name}.def)
        set(lib ${CMAKE_BINARY_DIR}/delay/lib${name}_delay.a)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${def})
        file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/delay)
        # Run where the library goes: dlltool names its symbols after the
        # output's path, which must not depend on the build's folder.
        execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def ${def}
                                --output-delaylib lib${name}_delay.a
                        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/delay RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "dlltool could not make ${lib}")
        endif()
        list(APPEND libs ${lib})
    endforeach()
    set(${out_var} ${libs} PARENT_SCOPE)
endfunction()
