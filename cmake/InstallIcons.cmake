# Install step: the icon in every size the data generator lists (icon-<size>.png), each into the icon
# theme's folder of its size. Expects CORVANTIS_DATAGEN, CORVANTIS_ICON_DIR, CORVANTIS_ICON_THEME
# (below the prefix) and CORVANTIS_ICON_NAME.
execute_process(COMMAND "${CORVANTIS_DATAGEN}" --list icons
    RESULT_VARIABLE result OUTPUT_VARIABLE listed ERROR_VARIABLE error)
string(REGEX MATCHALL "icon-[0-9]+\\.png" icons "${listed}")
if(NOT result EQUAL 0 OR NOT icons)
    message(FATAL_ERROR "The data generator lists no icons: ${result} ${error}")
endif()
foreach(icon ${icons})
    string(REGEX REPLACE "icon-([0-9]+)\\.png" "\\1" size "${icon}")
    file(INSTALL "${CORVANTIS_ICON_DIR}/${icon}"
        DESTINATION "${CMAKE_INSTALL_PREFIX}/${CORVANTIS_ICON_THEME}/${size}x${size}/apps"
        RENAME "${CORVANTIS_ICON_NAME}")
endforeach()
