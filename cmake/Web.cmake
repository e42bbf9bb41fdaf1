# The browser build (scripts/build-web): the same game compiled to WebAssembly with Emscripten.
# CORVANTIS_WEB_DEPS names the folder scripts/web-deps fills (guichan, libmad, Boost.Serialization
# built for WebAssembly), CORVANTIS_WEB_DATA the generated data tree to pack, CORVANTIS_WEB_OUT the
# folder that receives the page, its script, the module and the packed data.
set(CORVANTIS_WEB_DEPS "" CACHE PATH "libraries built for WebAssembly by scripts/web-deps")
set(CORVANTIS_WEB_DATA "" CACHE PATH "the generated data tree to pack for the page")
set(CORVANTIS_WEB_OUT "" CACHE PATH "where the page goes")

file(GLOB_RECURSE CORVANTIS_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
add_executable(corvantis ${CORVANTIS_WEB_SOURCES})
find_path(STB_INCLUDE_DIR stb_image.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)
target_include_directories(corvantis PRIVATE ${CMAKE_SOURCE_DIR}/src ${CORVANTIS_WEB_DEPS}/include ${STB_INCLUDE_DIR})
target_compile_definitions(corvantis PRIVATE CORVANTIS_FULLSCREEN=0)
target_compile_options(corvantis PRIVATE -fexceptions -Wno-deprecated-declarations)
target_link_directories(corvantis PRIVATE ${CORVANTIS_WEB_DEPS}/lib)
target_link_libraries(corvantis PRIVATE guichan boost_serialization mad openal)
target_link_options(corvantis PRIVATE
    -fexceptions
    -sUSE_GLFW=3 -sLEGACY_GL_EMULATION=1 -sGL_UNSAFE_OPTS=0
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456
    -sEXIT_RUNTIME=0
    "--preload-file=${CORVANTIS_WEB_DATA}@/data")
set_target_properties(corvantis PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CORVANTIS_WEB_OUT} SUFFIX ".js")
# Compiled in batches of 16 sources: each compiler start is a Python start, and the headers
# (the standard library's, Boost's, guichan's) are read once per batch instead of once per file.
set_target_properties(corvantis PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
# Built alone: their file-local names meet others' when compiled together.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/ui/tower_figures.cpp ${CMAKE_SOURCE_DIR}/src/intro/intro.cpp
    ${CMAKE_SOURCE_DIR}/src/intro/intro_timeline.cpp ${CMAKE_SOURCE_DIR}/src/ui/day_report.cpp
    ${CMAKE_SOURCE_DIR}/src/ui/mygui.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
