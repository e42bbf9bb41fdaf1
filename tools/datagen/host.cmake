# Builds the data generator at configure time, asks it for the families and their files, and adds
# one command per family whose outputs are exactly the files `corvantis-datagen --list FAMILY` prints.
set(DATAGEN_HOST_DIR ${CMAKE_CURRENT_BINARY_DIR}/datagen-host)
set(DATAGEN ${CMAKE_CURRENT_BINARY_DIR}/corvantis-datagen)

# Runs a command now; its standard output goes to OUTPUT, and all of its output to the error when it fails.
function(datagen_run output what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${what} failed:\n${out}${err}")
    endif()
    string(STRIP "${out}" out)
    string(REPLACE "\n" ";" out "${out}")
    set(${output} "${out}" PARENT_SCOPE)
endfunction()

# Built with this build's compiler and type, so the data is the same bytes as from a generator built
# in the tree.
message(STATUS "Building the data generator")
include(ProcessorCount)
ProcessorCount(jobs)
datagen_run(log "Configuring the data generator" ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_SOURCE_DIR}/datagen
    -B ${DATAGEN_HOST_DIR} -G ${CMAKE_GENERATOR} -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER} -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR})
datagen_run(log "Building the data generator" ${CMAKE_COMMAND} --build ${DATAGEN_HOST_DIR} -j ${jobs})

# A changed table may change a list, so any edit of the generator configures again; so does a
# change of the campaign's length, which sets how many day pictures there are.
file(GLOB_RECURSE DATAGEN_INPUTS CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/datagen/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/datagen/*.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DATAGEN_INPUTS}
    ${CMAKE_CURRENT_SOURCE_DIR}/datagen/CMakeLists.txt
    ${CMAKE_SOURCE_DIR}/src/models/md2_normals.cpp ${CMAKE_SOURCE_DIR}/src/models/md2_normals.h
    ${CMAKE_SOURCE_DIR}/src/world/campaign.h)

# Configure keeps the generator current; this only rebuilds it if its build folder lost it. The
# outer make's job server is not passed down: a nested make could not use it and says so.
add_custom_target(corvantis-datagen-current
    COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MAKELEVEL ${CMAKE_COMMAND} --build ${DATAGEN_HOST_DIR}
    BYPRODUCTS ${DATAGEN}
    COMMENT "Checking the data generator")
# Other folders' rules run it by name, as they do where it is built in the tree.
add_executable(corvantis-datagen IMPORTED GLOBAL)
set_target_properties(corvantis-datagen PROPERTIES IMPORTED_LOCATION ${DATAGEN})

datagen_run(families "Listing the data families" ${DATAGEN} --families)
foreach(family ${families})
    datagen_run(files "Listing the ${family} data" ${DATAGEN} --list ${family})
    list(TRANSFORM files PREPEND ${CORVANTIS_BUILD_DATA}/)
    add_custom_command(OUTPUT ${files}
        COMMAND ${DATAGEN} ${family} ${CORVANTIS_BUILD_DATA}
        DEPENDS ${DATAGEN} corvantis-datagen-current
        COMMENT "Generating ${family} data")
    list(APPEND CORVANTIS_DATA_FILES ${files})
endforeach()
