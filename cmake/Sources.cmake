# One source list for both builds. Every .cpp of the subsystem folders is part
# of the core, except the Win32 ones (named *_win.cpp or kept in a win/
# folder), which only the Windows build compiles. The entry point is the
# executable's own.
set(BELVANE_SUBSYSTEMS base content view prefs search chooser output notes access app)

set(BELVANE_CORE_SOURCES)
set(BELVANE_WIN32_SOURCES)
foreach(dir IN LISTS BELVANE_SUBSYSTEMS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    foreach(file IN LISTS found)
        if(file MATCHES "_win\\.cpp$" OR file MATCHES "/win/")
            list(APPEND BELVANE_WIN32_SOURCES ${file})
        else()
            list(APPEND BELVANE_CORE_SOURCES ${file})
        endif()
    endforeach()
endforeach()
set(BELVANE_ENTRY_SOURCE "${CMAKE_SOURCE_DIR}/app/entry_win.cpp")
list(REMOVE_ITEM BELVANE_WIN32_SOURCES ${BELVANE_ENTRY_SOURCE})
