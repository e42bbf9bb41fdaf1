# Installs the game as a desktop game: the programs behind small launchers, the data tree, a menu
# entry, icons, software-centre metadata, a manual page; and packs the same as a Debian package.
#
#   cmake --install build --prefix ~/.local        a user's install, relocatable
#   cmake -B build-deb -DCORVANTIS_GAMES_LAYOUT=ON  Debian's games layout; scripts/package-deb packs it
#
# Every path below is relative to the prefix given at install time, so one build installs anywhere.

# Debian wants the documentation under the package's name, not the project's.
set(CMAKE_INSTALL_DOCDIR share/doc/corvantis CACHE PATH "documentation (DOCDIR)")
include(GNUInstallDirs)

# The reverse-DNS name that ties the menu entry, the icon and the metadata together.
set(CORVANTIS_APP_ID org.corvantis.corvantis)
set(CORVANTIS_RELEASE_DATE 2026-12-14)
set(CORVANTIS_RELEASE_DATE_RFC2822 "Mon, 14 Dec 2026 00:00:00 +0000")
set(CORVANTIS_MAINTAINER "Corvantis developers <developers@corvantis.invalid>" CACHE STRING
    "the Debian package's maintainer, with a mail address")

option(CORVANTIS_GAMES_LAYOUT "Debian's games layout: games/, share/games/corvantis/, lib/games/corvantis/" OFF)
if(CORVANTIS_GAMES_LAYOUT)
    set(bindir games)
    set(datadir share/games/corvantis)
    set(programdir lib/games/corvantis)
else()
    set(bindir ${CMAKE_INSTALL_BINDIR})
    set(datadir ${CMAKE_INSTALL_DATADIR}/corvantis)
    set(programdir ${CMAKE_INSTALL_LIBEXECDIR}/corvantis)
endif()
# The defaults follow the layout on the first configure; set these to change one path alone.
set(CORVANTIS_INSTALL_BINDIR ${bindir} CACHE STRING "the launchers players start, below the prefix")
set(CORVANTIS_INSTALL_DATADIR ${datadir} CACHE STRING "the folder that receives data/, below the prefix")
set(CORVANTIS_INSTALL_PROGRAMDIR ${programdir} CACHE STRING "the game's own programs, below the prefix")

# A launcher reaches the data and the program relative to its own folder while all three paths are
# relative; an absolute path is used as it is.
function(corvantis_launch_path out path)
    if(IS_ABSOLUTE "${path}")
        set(${out} "${path}" PARENT_SCOPE)
    elseif(IS_ABSOLUTE "${CORVANTIS_INSTALL_BINDIR}")
        set(${out} "${CMAKE_INSTALL_PREFIX}/${path}" PARENT_SCOPE)
    else()
        file(RELATIVE_PATH relative "/prefix/${CORVANTIS_INSTALL_BINDIR}" "/prefix/${path}")
        set(${out} "$here/${relative}" PARENT_SCOPE)
    endif()
endfunction()

corvantis_launch_path(CORVANTIS_LAUNCH_DATA "${CORVANTIS_INSTALL_DATADIR}")
foreach(CORVANTIS_PROGRAM corvantis corvantis-fullscreen)
    corvantis_launch_path(CORVANTIS_LAUNCH_PROGRAM "${CORVANTIS_INSTALL_PROGRAMDIR}/${CORVANTIS_PROGRAM}")
    configure_file(packaging/launcher.in launchers/${CORVANTIS_PROGRAM} @ONLY)
    install(PROGRAMS ${CMAKE_BINARY_DIR}/launchers/${CORVANTIS_PROGRAM} DESTINATION ${CORVANTIS_INSTALL_BINDIR})
endforeach()
install(TARGETS corvantis corvantis-fullscreen RUNTIME DESTINATION ${CORVANTIS_INSTALL_PROGRAMDIR})
install(DIRECTORY ${CORVANTIS_BUILD_DATA}/ DESTINATION ${CORVANTIS_INSTALL_DATADIR}/data)

# Icons, drawn by the data generator; keep the sizes equal to the table in tools/datagen/icons/.
set(CORVANTIS_ICON_SIZES 16 24 32 48 64 128 256)
set(icons "")
foreach(size ${CORVANTIS_ICON_SIZES})
    set(icon ${CMAKE_BINARY_DIR}/icons/icon-${size}.png)
    list(APPEND icons ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${CORVANTIS_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${icons}
    COMMAND corvantis-datagen icons ${CMAKE_BINARY_DIR}/icons
    DEPENDS corvantis-datagen
    COMMENT "Generating icons")

# The manual page and the Debian changelog, compressed as Debian Policy asks of both.
configure_file(packaging/corvantis.6.in man/corvantis.6 @ONLY)
configure_file(packaging/changelog.in doc/changelog @ONLY)
set(manpage ${CMAKE_BINARY_DIR}/man/corvantis.6.gz)
set(changelog ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${manpage} ${changelog}
    COMMAND gzip -9nfk man/corvantis.6 doc/changelog
    DEPENDS ${CMAKE_BINARY_DIR}/man/corvantis.6 ${CMAKE_BINARY_DIR}/doc/changelog
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
file(CREATE_LINK corvantis.6.gz ${CMAKE_BINARY_DIR}/man/corvantis-fullscreen.6.gz SYMBOLIC)
install(FILES ${manpage} ${CMAKE_BINARY_DIR}/man/corvantis-fullscreen.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES README.md packaging/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

add_custom_target(desktop_files ALL DEPENDS ${icons} ${manpage} ${changelog})

configure_file(packaging/corvantis.metainfo.xml.in metainfo/${CORVANTIS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/metainfo/${CORVANTIS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The menu entry is written at install time, when the launchers' absolute paths are known; this first
# pass fills in the rest and leaves their placeholder.
set(CORVANTIS_LAUNCHER_DIR @CORVANTIS_LAUNCHER_DIR@)
configure_file(packaging/corvantis.desktop.in desktop/${CORVANTIS_APP_ID}.desktop.in @ONLY)
install(CODE "
    set(CORVANTIS_INSTALL_BINDIR \"${CORVANTIS_INSTALL_BINDIR}\")
    set(CORVANTIS_ENTRY_TEMPLATE \"${CMAKE_BINARY_DIR}/desktop/${CORVANTIS_APP_ID}.desktop.in\")
    set(CORVANTIS_ENTRY \"${CMAKE_INSTALL_DATADIR}/applications/${CORVANTIS_APP_ID}.desktop\")")
install(SCRIPT cmake/InstallDesktopEntry.cmake)

# The Debian package: cpack -G DEB in a build folder.
set(CPACK_PACKAGE_NAME corvantis)
set(CPACK_PACKAGE_VENDOR "The Corvantis developers")
set(CPACK_PACKAGE_CONTACT "${CORVANTIS_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D tower-defence game: defend the sun against aliens")
# CPack puts the summary on the first line and indents these lines itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Corvantis is a single-player 3D tower-defence game. Aliens fly in from
space towards the sun; you build towers on the planets that orbit it to
stop them. The planets keep moving on their orbits and carry their towers
with them.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# Staged through DESTDIR with the package's own prefix, so that the install step writes the menu entry
# with the paths the package puts the launchers at.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
include(CPack)
