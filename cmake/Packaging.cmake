# The release zip for Windows users: velmor.exe, the stand-in stopping module
# srmodule.exe, velmor-plot.exe (a run log drawn as a picture), a short text
# on setting them up beside an installed SRIM, and the demo's deck
# examples\demo\SR.IN (helium in gold) to try the stand-in with.
#   cmake --build build-windows --target package
# leaves build-windows/velmor-<version>-windows-x86_64.zip. Other systems get
# no package.
if(NOT WIN32 OR NOT TARGET velmor OR NOT TARGET srmodule OR NOT TARGET velmor-plot)
  return()
endif()

install(TARGETS velmor srmodule velmor-plot RUNTIME DESTINATION .)
# Old Windows editors show a text with LF line ends as one long line.
configure_file(${PROJECT_SOURCE_DIR}/packaging/README-Windows.txt
               ${CMAKE_BINARY_DIR}/packaging/README-Windows.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/packaging/README-Windows.txt DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/examples/demo/SR.IN DESTINATION examples/demo)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME velmor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmor")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Target foil thickness from beam energies, driving SRIM's stopping module")
set(CPACK_PACKAGE_FILE_NAME velmor-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
