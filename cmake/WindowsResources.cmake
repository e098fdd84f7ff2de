# marudin_windows_resources(TARGET DESCRIPTION MANIFEST): gives the Windows program TARGET the
# program's icon, its version information described as DESCRIPTION (Turkish, with windres's
# \xNNNN escapes for letters beyond ASCII), and the manifest made from win32/MANIFEST, all
# compiled by windres into the program.
function(marudin_windows_resources target description manifest)
    set(MARUDIN_PROGRAM ${target})
    set(MARUDIN_DESCRIPTION ${description})
    set(MARUDIN_ICON ${PROJECT_SOURCE_DIR}/data/icons/marudin.ico)
    set(MARUDIN_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/win32/${manifest} ${MARUDIN_MANIFEST} @ONLY)
    set(resources ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/win32/program.rc.in ${resources} @ONLY)
    set_property(SOURCE ${resources} APPEND PROPERTY OBJECT_DEPENDS ${MARUDIN_ICON}
                 ${MARUDIN_MANIFEST})
    target_sources(${target} PRIVATE ${resources})
endfunction()
