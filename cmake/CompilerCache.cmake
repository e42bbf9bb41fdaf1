# Every build of these sources (plain, sanitizers, fuzzing, the data generator's own at configure
# time, the Debian package's) and every fresh clone share one compiler cache when ccache is installed;
# CCACHE_BASEDIR and CCACHE_NOHASHDIR let clones in other folders hit it too (their debug
# information may then name the folder of the clone that compiled an object first).
find_program(CORVANTIS_CCACHE ccache)
if(CORVANTIS_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH corvantis_source)
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${corvantis_source} CCACHE_NOHASHDIR=true ${CORVANTIS_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
endif()
