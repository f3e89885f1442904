# The Windows build: a static venus-au.exe, its tests run under wine, and a ZIP package.
if(NOT WIN32)
  return()
endif()

# The benchmark's tools replay POSIX descriptors and are timed on Linux: not built here.
cmake_language(DEFER CALL set_target_properties floor record PROPERTIES EXCLUDE_FROM_ALL ON)

# No DLL beside the program beyond those of Windows itself.
if(MINGW)
  add_link_options(-static)
endif()

if(VENUS_AU_TESTS)
  # GoogleTest for Windows, built here from the sources Debian ships in libgtest-dev.
  set(VENUS_AU_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
  if(NOT EXISTS ${VENUS_AU_GTEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "no GoogleTest sources in ${VENUS_AU_GTEST_SOURCE}: "
                        "apt-get install libgtest-dev")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${VENUS_AU_GTEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL
                   SYSTEM)
  # find_package(GTest) first asks for a package configuration: this one names the targets
  # just made, so the host's Linux GoogleTest is never picked up.
  set(GTest_DIR ${PROJECT_BINARY_DIR}/googletest-config CACHE PATH "" FORCE)
  file(WRITE ${GTest_DIR}/GTestConfig.cmake "# GoogleTest from the sources, built in this tree\n")

  # The tests run the .exe under wine, in a prefix of its own inside the build folder.
  if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    find_program(VENUS_AU_WINE64 NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine
                 NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(VENUS_AU_WINEPREFIX ${PROJECT_BINARY_DIR}/wineprefix)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env WINEPREFIX=${VENUS_AU_WINEPREFIX}
                                      WINEARCH=win64
                                      WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
                                      ${VENUS_AU_WINE64})
    # The first start of wine sets up its prefix, which is slow: done once, while building.
    add_custom_command(OUTPUT ${VENUS_AU_WINEPREFIX}/system.reg
                       COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init
                       COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${VENUS_AU_WINEPREFIX}
                               wineserver --wait
                       COMMENT "Setting up the wine prefix")
    add_custom_target(wine-prefix ALL DEPENDS ${VENUS_AU_WINEPREFIX}/system.reg)
  endif()
  # The test lists are read when ctest runs, not while building.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()

# cpack -G ZIP: venus-au-<version>-win64.zip with the program, a README.txt, the manual as
# plain text and the licence, at the top of the ZIP, as Windows texts (UTF-8 with a byte-order
# mark, CR LF). The manual is the manual page's Windows variant (-rWindows=1). Only this
# component goes in, so the POSIX layout (bin/, the roff manual page) stays out of it.
find_program(VENUS_AU_GROFF groff NO_CMAKE_FIND_ROOT_PATH)
set(windows_docs ${PROJECT_BINARY_DIR}/windows-docs)
set(crlf_script ${CMAKE_CURRENT_LIST_DIR}/windows-text.cmake)
if(VENUS_AU_GROFF)
  add_custom_command(
    OUTPUT ${windows_docs}/venus-au.txt
    COMMAND ${CMAKE_COMMAND} -E make_directory ${windows_docs}
    COMMAND ${VENUS_AU_GROFF} -man -rWindows=1 -Tutf8 -P-cbou ${PROJECT_SOURCE_DIR}/doc/venus-au.1
            > ${windows_docs}/venus-au.lf
    COMMAND ${CMAKE_COMMAND} -DIN=${windows_docs}/venus-au.lf -DOUT=${windows_docs}/venus-au.txt
            -P ${crlf_script}
    DEPENDS ${PROJECT_SOURCE_DIR}/doc/venus-au.1 ${CMAKE_CURRENT_LIST_DIR}/windows-text.cmake
    COMMENT "Rendering the manual page as text")
else()
  message(WARNING "no groff: the ZIP package will lack venus-au.txt (apt-get install groff-base)")
endif()
foreach(doc README:doc/windows-readme.txt LICENSE:LICENSE)
  string(REGEX MATCH "^([^:]+):(.+)$" _ ${doc})
  add_custom_command(
    OUTPUT ${windows_docs}/${CMAKE_MATCH_1}.txt
    COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/${CMAKE_MATCH_2}
            -DOUT=${windows_docs}/${CMAKE_MATCH_1}.txt -P ${crlf_script}
    DEPENDS ${PROJECT_SOURCE_DIR}/${CMAKE_MATCH_2} ${crlf_script})
  list(APPEND windows_doc_files ${windows_docs}/${CMAKE_MATCH_1}.txt)
endforeach()
if(VENUS_AU_GROFF)
  list(APPEND windows_doc_files ${windows_docs}/venus-au.txt)
endif()
add_custom_target(windows-docs ALL DEPENDS ${windows_doc_files})

# The program's target is made later, in main/: its rule is added once the tree is read.
cmake_language(DEFER CALL install TARGETS venus-au RUNTIME DESTINATION . COMPONENT windows
               EXCLUDE_FROM_ALL)
install(FILES ${windows_doc_files} DESTINATION . COMPONENT windows EXCLUDE_FROM_ALL)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME venus-au-${PROJECT_VERSION}-win64)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL windows)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/windows-cpack.cmake)
