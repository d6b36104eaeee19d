# Pastrel for Windows: the program without a console window, the bare window the figures
# compare against, and the packages (an NSIS installer and a ZIP) with exactly the run-time
# files the program needs beside it: Qt's libraries, its Windows platform and style plugins and
# the MinGW-w64 run time.
set_target_properties(pastrel PROPERTIES WIN32_EXECUTABLE TRUE)

if(NOT TARGET bare_window)
  add_executable(bare_window ${CMAKE_SOURCE_DIR}/bench/bare_window.cpp)
  target_link_libraries(bare_window PRIVATE Qt6::Widgets pastrel_warnings)
endif()

# Where the run-time files come from.
get_target_property(_pastrel_qtcore Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT _pastrel_qtcore)
  get_target_property(_pastrel_qtcore Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(PASTREL_QT_BIN "${_pastrel_qtcore}" DIRECTORY)
get_filename_component(PASTREL_QT_PLUGINS "${PASTREL_QT_BIN}/../plugins" ABSOLUTE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE _pastrel_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(PASTREL_GCC_BIN "${_pastrel_libstdcxx}" DIRECTORY)
find_file(PASTREL_WINPTHREAD libwinpthread-1.dll
          PATHS /usr/${MINGW_TRIPLET}/lib /usr/x86_64-w64-mingw32/lib NO_DEFAULT_PATH)
set(PASTREL_RUNTIME_DLLS
  ${PASTREL_QT_BIN}/Qt6Core.dll ${PASTREL_QT_BIN}/Qt6Gui.dll ${PASTREL_QT_BIN}/Qt6Widgets.dll
  ${PASTREL_GCC_BIN}/libgcc_s_seh-1.dll ${PASTREL_GCC_BIN}/libstdc++-6.dll ${PASTREL_WINPTHREAD})
foreach(_dll ${PASTREL_RUNTIME_DLLS})
  if(NOT EXISTS "${_dll}")
    message(FATAL_ERROR "Windows run time not found: ${_dll}")
  endif()
endforeach()
install(FILES ${PASTREL_RUNTIME_DLLS} DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PASTREL_QT_PLUGINS}/platforms/qwindows.dll DESTINATION ${CMAKE_INSTALL_BINDIR}/platforms)
install(FILES ${PASTREL_QT_PLUGINS}/styles/qwindowsvistastyle.dll DESTINATION ${CMAKE_INSTALL_BINDIR}/styles)

# The installer: per machine, under Program Files, with a Start-menu entry and an uninstaller.
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Pastrel)
set(CPACK_PACKAGE_FILE_NAME pastrel-${PROJECT_VERSION}-win64)
set(CPACK_NSIS_PACKAGE_NAME Pastrel)
set(CPACK_NSIS_DISPLAY_NAME Pastrel)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# A 64-bit installer for a 64-bit program (it needs no 32-bit Windows layer to run).
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_MENU_LINKS "bin/pastrel.exe" "Pastrel")
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\pastrel.exe")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_PACKAGE_EXECUTABLES pastrel Pastrel)
set(CPACK_ZIP_COMPONENT_INSTALL OFF)
set(CPACK_STRIP_FILES TRUE)

# What the Wine tests and the figures need to run the programs from the build folder.
get_filename_component(PASTREL_WINPTHREAD_DIR "${PASTREL_WINPTHREAD}" DIRECTORY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/wine-run.json CONTENT "{
  \"dll_dirs\": [\"${PASTREL_QT_BIN}\", \"${PASTREL_GCC_BIN}\", \"${PASTREL_WINPTHREAD_DIR}\"],
  \"plugins\": \"${PASTREL_QT_PLUGINS}\",
  \"pastrel\": \"$<TARGET_FILE:pastrel>\",
  \"bare_window\": \"$<TARGET_FILE:bare_window>\"
}
")
