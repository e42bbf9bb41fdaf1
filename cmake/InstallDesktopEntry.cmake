# Install step: writes the menu entry with the launchers' absolute paths, which are known only once the
# prefix is (a ~/.local/bin may not be on the desktop's PATH). Expects CORVANTIS_INSTALL_BINDIR,
# CORVANTIS_ENTRY_TEMPLATE and CORVANTIS_ENTRY (below the prefix).
set(dir "${CORVANTIS_INSTALL_BINDIR}")
if(NOT IS_ABSOLUTE "${dir}")
    set(dir "${CMAKE_INSTALL_PREFIX}/${dir}")
endif()
# Exec takes the path in double quotes, inside which \ " ` $ are escaped with a backslash; the entry's
# own string escaping then doubles every backslash.
string(REGEX REPLACE [[([\"`$])]] [[\\\1]] CORVANTIS_LAUNCHER_DIR "${dir}")
string(REPLACE [[\]] [[\\]] CORVANTIS_LAUNCHER_DIR "${CORVANTIS_LAUNCHER_DIR}")

set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${CORVANTIS_ENTRY}")
message(STATUS "Installing: ${entry}")
configure_file("${CORVANTIS_ENTRY_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
