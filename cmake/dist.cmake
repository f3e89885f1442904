# The release files (cmake --workflow --preset dist): this Linux build, profile-guided, drives a
# Windows and a WebAssembly build in folders of its own below it, and gathers what each makes
# into dist/ at the top of the checkout, with SHA256SUMS. cmake/dist-files.cmake does the work,
# at every build of the target dist. That target is not a part of the build's "all": cpack, which
# it runs, builds "all" first, so the target dist comes after it (the workflow's second build).
if(NOT VENUS_AU_DIST)
  return()
endif()
if(CMAKE_CROSSCOMPILING OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  message(FATAL_ERROR "the release files are made by a Linux build: cmake --workflow --preset dist")
endif()

# The other two builds are configured by their presets, with this build's tests on or off.
set(VENUS_AU_DIST_JOBS 4 CACHE STRING "Jobs for each of the Windows and WebAssembly builds")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_target(dist
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DBINARY=${PROJECT_BINARY_DIR}
          -DVERSION=${PROJECT_VERSION} -DTESTS=${VENUS_AU_TESTS} -DJOBS=${VENUS_AU_DIST_JOBS}
          "-DGENERATOR=${CMAKE_GENERATOR}" -DPYTHON=${Python3_EXECUTABLE}
          -P ${CMAKE_CURRENT_LIST_DIR}/dist-files.cmake
  COMMENT "The release files in dist/"
  USES_TERMINAL VERBATIM)
add_dependencies(dist ${programs} installed_documents portable)
