# Installs the game as a desktop game: the programs behind small launchers, the data tree, a menu
# entry, icons, software-centre metadata, a manual page.
#
#   cmake --install build --prefix ~/.local        a user's install, relocatable
#   cmake -B build -DCORVANTIS_GAMES_LAYOUT=ON      Debian's games layout, which debian/rules selects
#
# Every path below is relative to the prefix given at install time, so one build installs anywhere.

# Debian wants the documentation under the package's name, not the project's.
set(CMAKE_INSTALL_DOCDIR share/doc/corvantis CACHE PATH "documentation (DOCDIR)")
include(GNUInstallDirs)

# The reverse-DNS name that ties the menu entry, the icon and the metadata together.
set(CORVANTIS_APP_ID org.corvantis.corvantis)
# The release's date, for the manual page and the metadata, from the newest entry of debian/changelog,
# which also names the version: a release is made there, and the project's version must follow it.
file(STRINGS debian/changelog changelog_lines LIMIT_COUNT 12)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS debian/changelog)
list(GET changelog_lines 0 changelog_title)
string(REGEX MATCH "^corvantis \\(([^)]+)\\)" _ "${changelog_title}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "debian/changelog is at version '${CMAKE_MATCH_1}', the project at ${PROJECT_VERSION}")
endif()
list(FILTER changelog_lines INCLUDE REGEX "^ -- ")
list(GET changelog_lines 0 changelog_trailer)
string(REGEX MATCH ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) " _ "${changelog_trailer}")
set(day "${CMAKE_MATCH_1}")
set(year "${CMAKE_MATCH_3}")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${CMAKE_MATCH_2}" month)
if(month LESS 0)
    message(FATAL_ERROR "no date in the newest entry of debian/changelog: ${changelog_trailer}")
endif()
math(EXPR month "${month} + 1")
string(REGEX REPLACE "^(.)$" "0\\1" month "${month}")
string(REGEX REPLACE "^(.)$" "0\\1" day "${day}")
set(CORVANTIS_RELEASE_DATE "${year}-${month}-${day}")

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

# Icons, drawn by the data generator. The install takes every size the generator lists, so its table is
# the only place that names them.
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icons_made ${icon_dir}/generated)
add_custom_command(OUTPUT ${icons_made}
    COMMAND corvantis-datagen icons ${icon_dir}
    COMMAND ${CMAKE_COMMAND} -E touch ${icons_made}
    DEPENDS corvantis-datagen
    COMMENT "Generating icons")
install(CODE "
    set(CORVANTIS_DATAGEN \"$<TARGET_FILE:corvantis-datagen>\")
    set(CORVANTIS_ICON_DIR \"${icon_dir}\")
    set(CORVANTIS_ICON_THEME \"${CMAKE_INSTALL_DATADIR}/icons/hicolor\")
    set(CORVANTIS_ICON_NAME ${CORVANTIS_APP_ID}.png)")
install(SCRIPT cmake/InstallIcons.cmake)

# The manual page, compressed as Debian Policy asks.
configure_file(packaging/corvantis.6.in man/corvantis.6 @ONLY)
set(manpage ${CMAKE_BINARY_DIR}/man/corvantis.6.gz)
add_custom_command(OUTPUT ${manpage}
    COMMAND gzip -9nfk man/corvantis.6
    DEPENDS ${CMAKE_BINARY_DIR}/man/corvantis.6
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
file(CREATE_LINK corvantis.6.gz ${CMAKE_BINARY_DIR}/man/corvantis-fullscreen.6.gz SYMBOLIC)
install(FILES ${manpage} ${CMAKE_BINARY_DIR}/man/corvantis-fullscreen.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

add_custom_target(desktop_files ALL DEPENDS ${icons_made} ${manpage})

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
