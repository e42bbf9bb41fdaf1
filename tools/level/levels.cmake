# Level files of the data tree: every assets/levels/lvlN.json is built into data/levels/lvlN.lvl,
# and level 4 comes from the content built into the game's code.
set(LEVEL_OUTPUT_DIR ${CORVANTIS_BUILD_DATA}/levels)
get_filename_component(LEVEL_DATA_PARENT ${CORVANTIS_BUILD_DATA} DIRECTORY)

file(GLOB LEVEL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/levels/lvl*.json)
foreach(source ${LEVEL_SOURCES})
    get_filename_component(level ${source} NAME_WE)
    set(output ${LEVEL_OUTPUT_DIR}/${level}.lvl)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${LEVEL_OUTPUT_DIR}
        COMMAND corvantis-level build ${source} ${output}
        DEPENDS corvantis-level ${source}
        COMMENT "Building level ${level}")
    list(APPEND CORVANTIS_DATA_FILES ${output})
endforeach()

add_custom_command(OUTPUT ${LEVEL_OUTPUT_DIR}/lvl4.lvl
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LEVEL_OUTPUT_DIR}
    COMMAND corvantis-level write-builtin
    WORKING_DIRECTORY ${LEVEL_DATA_PARENT}
    DEPENDS corvantis-level
    COMMENT "Writing the built-in level 4")
list(APPEND CORVANTIS_DATA_FILES ${LEVEL_OUTPUT_DIR}/lvl4.lvl)
