# The Debian package, made by scripts/package with CPack: marudin_<version>_<arch>.deb.
# Library dependencies are found by dpkg-shlibdeps; the Qt platform plugins are named by hand,
# since the program loads them at run time rather than linking them.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marudin)
set(CPACK_PACKAGE_VENDOR "The Marudin authors")
set(CPACK_PACKAGE_CONTACT "The Marudin authors <marudin@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "English and Elvish desktop dictionary")
set(CPACK_PACKAGE_DESCRIPTION
    "Marudin looks words up between English and Elvish, with a Turkish user
interface: every entry that begins with what you type is listed at once, with
its meaning, even in a dictionary of a million lines. The dictionary is a set
of plain text files; a sample one is copied into each user's own folder the
first time the program starts from the desktop menu.
.
The package also holds marudin-lookup, which runs the same search from a
terminal or a script, as text or as JSON, and marudin-dict, which makes the
dictionary files from UTF-8 text, gives them back as that text and checks
them for entries the window would never show as meant.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/marudin/marudin")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(MARUDIN_GUI)
    # The translations give the toolkit's own texts (context menus, buttons) in Turkish.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
endif()
# The programs' options, directions and folders complete in bash with it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS bash-completion)

# A stripped install (the package's) also drops the compiler's .comment and .note sections from
# the programs, as Debian's own packages do.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        foreach(program marudin marudin-lookup marudin-dict)
            set(path \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\")
            if(EXISTS \"\${path}\")
                execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                                        --remove-section=.note \"\${path}\")
            endif()
        endforeach()
    endif()
")

include(CPack)
