# The Windows ZIP of the programs, included once their targets are made (the test of the ZIP, in
# tests/, takes its name from here). Does nothing unless the build is for Windows.
if(NOT WIN32)
  return()
endif()

# venus-au-<version>-windows.zip (target windows-zip): the programs (venus-au.exe,
# venus-au-utf8.exe and venus-au-class.exe), a README.txt, the manuals of venus-au and
# venus-au-class as plain text, the licence and the sample class, at the top of the ZIP, as
# Windows texts (UTF-8 with a byte-order mark, CR LF). The manuals are the manual pages' Windows
# variant (-rWindows=1). They are the install component windows, installed stripped and packed
# by packaging/pack_folder.py as the release files are: this is the ZIP that ships, and the one
# the tests check.
find_program(VENUS_AU_GROFF groff NO_CMAKE_FIND_ROOT_PATH)
set(windows_docs ${PROJECT_BINARY_DIR}/windows-docs)
set(crlf_script ${CMAKE_CURRENT_LIST_DIR}/windows-text.cmake)
set(windows_manuals venus-au venus-au-class)
if(VENUS_AU_GROFF)
  foreach(manual IN LISTS windows_manuals)
    add_custom_command(
      OUTPUT ${windows_docs}/${manual}.txt
      COMMAND ${CMAKE_COMMAND} -E make_directory ${windows_docs}
      COMMAND ${VENUS_AU_GROFF} -man -rWindows=1 -Tutf8 -P-cbou
              ${PROJECT_BINARY_DIR}/${manual}.1 > ${windows_docs}/${manual}.lf
      COMMAND ${CMAKE_COMMAND} -DIN=${windows_docs}/${manual}.lf -DOUT=${windows_docs}/${manual}.txt
              -DMANUAL=ON -P ${crlf_script}
      DEPENDS ${PROJECT_BINARY_DIR}/${manual}.1 ${CMAKE_CURRENT_LIST_DIR}/windows-text.cmake
      COMMENT "Rendering the manual page of ${manual} as text")
  endforeach()
else()
  message(WARNING "no groff: the ZIP package will lack the manuals venus-au.txt and "
                  "venus-au-class.txt (apt-get install groff-base)")
endif()
foreach(doc README.txt:doc/windows-readme.txt LICENSE.txt:LICENSE
            class-sample.csv:data/class-sample.csv)
  string(REGEX MATCH "^([^:]+):(.+)$" _ ${doc})
  add_custom_command(
    OUTPUT ${windows_docs}/${CMAKE_MATCH_1}
    COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/${CMAKE_MATCH_2}
            -DOUT=${windows_docs}/${CMAKE_MATCH_1} -P ${crlf_script}
    DEPENDS ${PROJECT_SOURCE_DIR}/${CMAKE_MATCH_2} ${crlf_script})
  list(APPEND windows_doc_files ${windows_docs}/${CMAKE_MATCH_1})
endforeach()
if(VENUS_AU_GROFF)
  foreach(manual IN LISTS windows_manuals)
    list(APPEND windows_doc_files ${windows_docs}/${manual}.txt)
  endforeach()
endif()
add_custom_target(windows-docs ALL DEPENDS ${windows_doc_files})

install(TARGETS ${programs} RUNTIME DESTINATION . COMPONENT windows EXCLUDE_FROM_ALL)
install(FILES ${windows_doc_files} DESTINATION . COMPONENT windows EXCLUDE_FROM_ALL)
set(windows_zip_name venus-au-${PROJECT_VERSION}-windows)
set(windows_zip ${PROJECT_BINARY_DIR}/${windows_zip_name}.zip)
set(windows_staging ${PROJECT_BINARY_DIR}/windows-zip)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
  OUTPUT ${windows_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${windows_staging}
  COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --component windows --strip
          --prefix ${windows_staging}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DPYTHON=${Python3_EXECUTABLE}
          -DOUT=${windows_zip} -DFOLDER=${windows_staging} -P ${CMAKE_CURRENT_LIST_DIR}/pack.cmake
  DEPENDS ${programs} ${windows_doc_files} ${CMAKE_CURRENT_LIST_DIR}/pack.cmake
          ${PROJECT_SOURCE_DIR}/packaging/pack_folder.py
  COMMENT "Packing ${windows_zip_name}.zip"
  VERBATIM)
add_custom_target(windows-zip ALL DEPENDS ${windows_zip})
