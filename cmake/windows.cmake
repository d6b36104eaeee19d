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
# A stripped install (cmake --install --strip, and both packages) strips the libraries as the
# program itself is stripped: their debug information and symbol tables, which Windows does not
# read, are half their size. The files in the build folder and in Qt's folder keep theirs.
set(_pastrel_shipped_dlls platforms/qwindows.dll styles/qwindowsvistastyle.dll)
foreach(_dll ${PASTREL_RUNTIME_DLLS})
  get_filename_component(_name "${_dll}" NAME)
  list(APPEND _pastrel_shipped_dlls ${_name})
endforeach()
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(dll ${_pastrel_shipped_dlls})
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-all
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${dll}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

# The installer: per machine, under Program Files, with a Start-menu entry and an uninstaller.
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Pastrel)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Pastrel)
set(CPACK_PACKAGE_FILE_NAME pastrel-${PROJECT_VERSION}-win64)
set(CPACK_NSIS_PACKAGE_NAME Pastrel)
set(CPACK_NSIS_DISPLAY_NAME Pastrel)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# A 64-bit installer for a 64-bit program (it needs no 32-bit Windows layer to run).
set(CPACK_NSIS_DEFINES "Target amd64-unicode
  !include FileFunc.nsh")
set(CPACK_NSIS_MENU_LINKS "bin/pastrel.exe" "Pastrel")
# The values below go to the installer's script as they are written here.
set(CPACK_VERBATIM_VARIABLES TRUE)
# The icon Apps & Features shows: the program's own.
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\pastrel.exe")
# The licence page shows Pastrel's terms (with Windows line ends); installer and uninstaller
# carry the program's icon, and their pages show it; the last page offers to start the program
# ("Run Pastrel").
file(READ ${CMAKE_SOURCE_DIR}/LICENSE _pastrel_license)
string(REPLACE "\n" "\r\n" _pastrel_license "${_pastrel_license}")
file(WRITE ${CMAKE_BINARY_DIR}/LICENSE.txt "${_pastrel_license}")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt)
set(CPACK_NSIS_MUI_ICON ${PASTREL_ICO})
set(CPACK_NSIS_MUI_UNIICON ${PASTREL_ICO})
set(CPACK_NSIS_MUI_FINISHPAGE_RUN pastrel.exe)
set(CPACK_PACKAGE_ICON ${PASTREL_INSTALLER_HEADER})
set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP ${PASTREL_INSTALLER_SIDE})
# Apps & Features is where the program is removed: no Uninstall entry in the Start menu. The
# registration says where the program is and how much room it takes (in KiB).
set(_pastrel_uninstall_key "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Pastrel")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  Delete \"$SMPROGRAMS\\$STARTMENU_FOLDER\\Uninstall.lnk\"
  WriteRegStr SHCTX \"${_pastrel_uninstall_key}\" \"InstallLocation\" \"$INSTDIR\"
  \${GetSize} \"$INSTDIR\" \"/S=0K\" $0 $1 $2
  WriteRegDWORD SHCTX \"${_pastrel_uninstall_key}\" \"EstimatedSize\" $0")
# The key that holds the install folder and the Start-menu folder goes with its parent, the
# publisher's key, which holds nothing else.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  DeleteRegKey SHCTX \"Software\\Pastrel\\Pastrel\"
  DeleteRegKey /ifempty SHCTX \"Software\\Pastrel\"")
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
