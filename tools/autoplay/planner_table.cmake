# The planner's days on every difficulty (the names of the game's difficulty table), which the
# game's reports and medals set the player's days against: the build plays them with the
# autoplayer, about ten seconds a difficulty, into data/autoplay/planner-<difficulty>.txt. They
# follow the game's code and the levels, so they are played again whenever either changes.
set(PLANNER_TABLE_DIR ${CORVANTIS_BUILD_DATA}/autoplay)
get_filename_component(PLANNER_DATA_PARENT ${CORVANTIS_BUILD_DATA} DIRECTORY)
set(PLANNER_INPUTS ${CORVANTIS_DATA_FILES})
foreach(difficulty casual normal veteran)
    set(output ${PLANNER_TABLE_DIR}/planner-${difficulty}.txt)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PLANNER_TABLE_DIR}
        COMMAND corvantis-autoplay --strategy planner --mode ${difficulty} --record ${output}
        WORKING_DIRECTORY ${PLANNER_DATA_PARENT}
        DEPENDS corvantis-autoplay ${PLANNER_INPUTS}
        COMMENT "Playing the planner's days on ${difficulty}")
    list(APPEND CORVANTIS_DATA_FILES ${output})
endforeach()
