# Builds the release zip with CPack and checks what is in it: exactly the
# folder velmor-<version>-windows-x86_64 with velmor.exe, srmodule.exe,
# velmor-plot.exe, README-Windows.txt and examples/demo/SR.IN, and programs
# that load no MinGW runtime DLL (they must run on a Windows without MinGW).
#   cmake -DCPACK_COMMAND=... -DBUILD_DIR=... -DPACKAGE_NAME=... [-DOBJDUMP=...]
#         -P CheckWindowsPackage.cmake
foreach(variable CPACK_COMMAND BUILD_DIR PACKAGE_NAME)
  if(NOT ${variable})
    message(FATAL_ERROR "${variable} not given")
  endif()
endforeach()

set(zip ${BUILD_DIR}/${PACKAGE_NAME}.zip)
file(REMOVE ${zip})
execute_process(COMMAND ${CPACK_COMMAND} --config ${BUILD_DIR}/CPackConfig.cmake -B ${BUILD_DIR}
                WORKING_DIRECTORY ${BUILD_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR NOT EXISTS ${zip})
  message(FATAL_ERROR "cpack did not make ${zip}:\n${output}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${zip}
                RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot list ${zip}: ${errors}")
endif()
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" entries "${listing}")
list(FILTER entries EXCLUDE REGEX "/$")  # folder entries
list(SORT entries)
set(expected ${PACKAGE_NAME}/README-Windows.txt ${PACKAGE_NAME}/examples/demo/SR.IN
             ${PACKAGE_NAME}/srmodule.exe ${PACKAGE_NAME}/velmor-plot.exe ${PACKAGE_NAME}/velmor.exe)
if(NOT entries STREQUAL expected)
  message(FATAL_ERROR "zip holds:\n  ${entries}\nexpected:\n  ${expected}")
endif()

# Unpack and look inside: the text uses CR LF (Notepad of old Windows shows
# nothing else), and the programs import only system DLLs.
set(unpacked ${BUILD_DIR}/package-check)
file(REMOVE_RECURSE ${unpacked})
file(MAKE_DIRECTORY ${unpacked})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${unpacked}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${zip}")
endif()
file(READ ${unpacked}/${PACKAGE_NAME}/README-Windows.txt readme HEX)
string(REGEX REPLACE "(..)" "\\1 " readme_bytes "${readme}")
string(REGEX MATCHALL "0a " line_feeds "${readme_bytes}")
string(REGEX MATCHALL "0d 0a " line_ends "${readme_bytes}")
list(LENGTH line_feeds line_feed_count)
list(LENGTH line_ends line_end_count)
if(line_end_count EQUAL 0 OR NOT line_end_count EQUAL line_feed_count OR NOT readme MATCHES "0d0a$")
  message(FATAL_ERROR "README-Windows.txt must end every line with CR LF "
                      "(${line_end_count} CR LF among ${line_feed_count} LF)")
endif()

# The demo's deck, byte for byte (CR LF records, as SRIM writes them).
file(READ ${unpacked}/${PACKAGE_NAME}/examples/demo/SR.IN packed_deck HEX)
file(READ ${CMAKE_CURRENT_LIST_DIR}/../examples/demo/SR.IN source_deck HEX)
if(NOT packed_deck STREQUAL source_deck)
  message(FATAL_ERROR "examples/demo/SR.IN in the zip differs from the repository's")
endif()

if(OBJDUMP)
  foreach(program velmor.exe srmodule.exe velmor-plot.exe)
    execute_process(COMMAND ${OBJDUMP} -p ${unpacked}/${PACKAGE_NAME}/${program}
                    RESULT_VARIABLE status OUTPUT_VARIABLE headers)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${OBJDUMP} cannot read ${program}")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\n]*" dlls "${headers}")
    foreach(dll ${dlls})
      if(dll MATCHES "libstdc|libgcc|libwinpthread|mingw")
        message(FATAL_ERROR "${program} needs a MinGW runtime DLL (${dll}): link it with -static")
      endif()
    endforeach()
  endforeach()
endif()
file(REMOVE_RECURSE ${unpacked})
message(STATUS "${zip}: ${entries}")
