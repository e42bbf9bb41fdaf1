# Builds the data/ tree: hand-written assets are copied, everything else comes from tools/.
# Each family adds its outputs to CORVANTIS_DATA_FILES; the target `data` depends on all of them.
set(CORVANTIS_DATA_FILES "")

if(CORVANTIS_DATA_DIR)
    # Reuse a data tree that another build folder already generated.
    add_custom_target(data ALL
        COMMAND ${CMAKE_COMMAND} -E create_symlink ${CORVANTIS_DATA_DIR} ${CORVANTIS_BUILD_DATA})
else()
    file(GLOB_RECURSE CORVANTIS_SHADER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/shaders/*)
    foreach(src ${CORVANTIS_SHADER_SOURCES})
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets/shaders ${src})
        set(dst ${CORVANTIS_BUILD_DATA}/shaders/${rel})
        add_custom_command(OUTPUT ${dst}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${dst}
            DEPENDS ${src})
        list(APPEND CORVANTIS_SHADER_COPIES ${dst})
    endforeach()
    # A custom command's outputs only count for targets of the same directory, so the copies get a
    # target of their own here, which `data` (defined in tools/) depends on.
    add_custom_target(data_shaders ALL DEPENDS ${CORVANTIS_SHADER_COPIES})
    # Generated families (models, pictures, sound, levels) are appended by tools/CMakeLists.txt;
    # the target is defined there, after they are known.
endif()

# Message catalogues: po/<language>.po becomes data/locale/<language>/LC_MESSAGES/corvantis.mo.
# msgfmt --check refuses a .po whose entries do not match their originals (format, line ends).
if(NOT CORVANTIS_DATA_DIR)
    find_program(MSGFMT msgfmt REQUIRED)
    file(GLOB CORVANTIS_PO_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
    foreach(po ${CORVANTIS_PO_FILES})
        get_filename_component(code ${po} NAME_WE)
        set(mo ${CORVANTIS_BUILD_DATA}/locale/${code}/LC_MESSAGES/corvantis.mo)
        add_custom_command(OUTPUT ${mo}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CORVANTIS_BUILD_DATA}/locale/${code}/LC_MESSAGES
            COMMAND ${MSGFMT} --check -o ${mo} ${po}
            DEPENDS ${po}
            COMMENT "Building the ${code} message catalogue")
        list(APPEND CORVANTIS_CATALOGUES ${mo})
    endforeach()
    add_custom_target(data_catalogues ALL DEPENDS ${CORVANTIS_CATALOGUES})
endif()

# The texts the code marks for translation (language::translated, N_), extracted from the sources
# as po/corvantis.pot would hold them; the tests compare every catalogue against this list.
find_program(XGETTEXT xgettext REQUIRED)
file(GLOB_RECURSE CORVANTIS_TRANSLATED_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
    ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
list(SORT CORVANTIS_TRANSLATED_SOURCES)
set(CORVANTIS_POT ${CMAKE_BINARY_DIR}/corvantis.pot)
add_custom_command(OUTPUT ${CORVANTIS_POT}
    COMMAND ${XGETTEXT} --from-code=CP1252 --language=C++ --keyword=translated --keyword=N_ --add-comments=TRANSLATORS:
        --package-name=Corvantis --sort-by-file --no-wrap -o ${CORVANTIS_POT} ${CORVANTIS_TRANSLATED_SOURCES}
    DEPENDS ${CORVANTIS_TRANSLATED_SOURCES}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "Extracting the texts to translate")
add_custom_target(corvantis_pot ALL DEPENDS ${CORVANTIS_POT})
