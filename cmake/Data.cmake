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
