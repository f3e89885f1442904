# The program as a WebAssembly (WASI) module for the page in web/, and its tests: the module under
# Node, the page in Chromium, Firefox and WebKit. Does nothing unless the build is for WASI
# (cmake --preset wasm).
if(NOT CMAKE_SYSTEM_NAME STREQUAL "WASI")
  return()
endif()

# The page is assembled in this build's own folder venus-au/, exactly the files a web server
# needs, and as one file, venus-au.html; web/ holds only their sources.
#
# The optimised module, and the same bytes as a script for the page, since a browser refuses to
# fetch() a .wasm from file://. asyncify lets the page suspend the run at a read of standard
# input (fd_read) and resume it when the next line is typed, so one run lasts the whole session.
find_program(WASM_OPT wasm-opt REQUIRED)
find_program(NODE node REQUIRED)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(web_source ${PROJECT_SOURCE_DIR}/web)
set(web_page ${PROJECT_BINARY_DIR}/venus-au)
set(web_one_file ${PROJECT_BINARY_DIR}/venus-au.html)
# The files the build makes for the page (the module's script, the map, the icons), under the
# names the page gives them; cmake/web-page.mjs names them after their content in venus-au/.
set(web_parts ${PROJECT_BINARY_DIR}/page-parts)
# (The linker's own venus-au.wasm, not yet prepared for the page, is beside this folder.)
set(module ${PROJECT_BINARY_DIR}/module/venus-au.wasm)
set(module_script ${web_parts}/venus-au.wasm.js)
add_custom_command(
  OUTPUT ${module} ${module_script}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_parts} ${PROJECT_BINARY_DIR}/module
  COMMAND ${WASM_OPT} --asyncify --pass-arg=asyncify-imports@wasi_snapshot_preview1.fd_read -Oz
          --strip-debug --strip-producers $<TARGET_FILE:venus-au> -o ${module}
  COMMAND ${CMAKE_COMMAND} -DMODULE=${module} -DSCRIPT=${module_script}
          -P ${CMAKE_CURRENT_LIST_DIR}/wasm-embed.cmake
  DEPENDS venus-au ${CMAKE_CURRENT_LIST_DIR}/wasm-embed.cmake
  COMMENT "Optimising the module for the page"
  VERBATIM)

# venus-au-class as a module of its own, for the page's class part: run once on the whole CSV as
# its standard input, so without asyncify; its arguments and environment through WASI
# (args_get, environ_get: "--json", LANG), its output read when it has exited. The page holds it
# as a script of its own, venus-au-class.wasm.js, which it loads without waiting for it.
set(class_module ${PROJECT_BINARY_DIR}/module/venus-au-class.wasm)
set(class_module_script ${web_parts}/venus-au-class.wasm.js)
add_custom_command(
  OUTPUT ${class_module} ${class_module_script}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_parts} ${PROJECT_BINARY_DIR}/module
  COMMAND ${WASM_OPT} -Oz --strip-debug --strip-producers $<TARGET_FILE:venus-au-class>
          -o ${class_module}
  COMMAND ${CMAKE_COMMAND} -DMODULE=${class_module} -DSCRIPT=${class_module_script}
          -DNAME=VenusAuClassModule -DWHAT=venus-au-class
          -P ${CMAKE_CURRENT_LIST_DIR}/wasm-embed.cmake
  DEPENDS venus-au-class ${CMAKE_CURRENT_LIST_DIR}/wasm-embed.cmake
  COMMENT "Optimising the module of venus-au-class"
  VERBATIM)
add_custom_target(class-module ALL DEPENDS ${class_module})

# The sample class, data/class-sample.csv, inside the page as the script class-sample.js.
set(class_sample_script ${web_parts}/class-sample.js)
add_custom_command(
  OUTPUT ${class_sample_script}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_parts}
  COMMAND ${NODE} ${CMAKE_CURRENT_LIST_DIR}/web-text-script.mjs
          ${PROJECT_SOURCE_DIR}/data/class-sample.csv ${class_sample_script} VenusAuClassSample
          "the sample class, data/class-sample.csv of venus-au"
  DEPENDS ${PROJECT_SOURCE_DIR}/data/class-sample.csv ${CMAKE_CURRENT_LIST_DIR}/web-text-script.mjs
  COMMENT "The sample class for the page"
  VERBATIM)

# The PNG icons, for installing the page as an app, drawn from icon.svg: the manifest's two sizes
# and the one iOS takes for its home screen.
set(made_names venus-au.wasm.js venus-au-class.wasm.js class-sample.js)
foreach(size 192 512 180)
  add_custom_command(
    OUTPUT ${web_parts}/icon-${size}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${web_parts}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${web_parts}/icon-${size}.png
            ${web_source}/icon.svg
    DEPENDS ${web_source}/icon.svg
    VERBATIM)
  list(APPEND made_names icon-${size}.png)
endforeach()

# The rest of the page from web/ (its world map too, web/venus-au-map.js, which
# cmake/web-map/bundle.mjs writes from the map's npm packages and which is kept there, so that
# the build needs no network), and the service worker for use without the network, whose cache is
# named after a hash of every file it keeps, each file named after its content; then the page in
# one file.
file(GLOB web_sources CONFIGURE_DEPENDS ${web_source}/*)
list(TRANSFORM made_names PREPEND ${web_parts}/ OUTPUT_VARIABLE made)
add_custom_command(
  OUTPUT ${web_page}/service-worker.js ${web_one_file}
  COMMAND ${NODE} ${CMAKE_CURRENT_LIST_DIR}/web-page.mjs ${web_source} ${web_page} ${made}
  COMMAND ${NODE} ${CMAKE_CURRENT_LIST_DIR}/web-one-file.mjs ${web_page} ${web_one_file}
  DEPENDS ${made} ${web_sources} ${CMAKE_CURRENT_LIST_DIR}/web-page.mjs
          ${CMAKE_CURRENT_LIST_DIR}/web-minify.mjs
          ${CMAKE_CURRENT_LIST_DIR}/service-worker.js.in ${CMAKE_CURRENT_LIST_DIR}/web-one-file.mjs
  COMMENT "The page in ${web_page} and in ${web_one_file}"
  VERBATIM)
add_custom_target(web ALL DEPENDS ${module} ${web_page}/service-worker.js ${web_one_file})
# (After class-module, which makes the class module's script too: a rule that two targets hold
# would otherwise run twice at once in a parallel build.)
add_dependencies(web class-module)

# Tests: ctest --preset wasm. Node runs the module on every transcript, through node:wasi and
# through the page's own WASI calls, and beside the native program on edge answers; Chromium
# runs the page itself against the native program.
enable_testing()
set(transcripts ${PROJECT_SOURCE_DIR}/tests/transcripts)
set(web_tests ${PROJECT_SOURCE_DIR}/tests/web)
file(STRINGS ${transcripts}/cases.txt wasm_transcript_lines REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${transcripts}/cases.txt)
foreach(line IN LISTS wasm_transcript_lines)
  string(REGEX MATCH "^([^ ]+) +([0-9]+)" _ "${line}")
  foreach(runner node-wasi page-wasi)
    add_test(NAME ${runner}.${CMAKE_MATCH_1}
             COMMAND ${NODE} ${web_tests}/run_transcript.mjs ${runner} ${module} ${transcripts}
                     ${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
  endforeach()
endforeach()
add_test(NAME web.cp850 COMMAND ${NODE} ${web_tests}/cp850_test.mjs)
# The page's table of texts: every language with every text, every text index.html names.
add_test(NAME web.texts COMMAND ${NODE} ${web_tests}/texts_test.mjs)
# The record the module keeps for the page, read the page's way after each line.
add_test(NAME web.record COMMAND ${NODE} ${web_tests}/record_test.mjs ${module})
# The page's one run per session, fed a line at a time and suspended at each read in between.
add_test(NAME web.page-program
         COMMAND ${NODE} ${web_tests}/page_program_test.mjs ${module} ${transcripts})

# The map's figures: the module's record of a pass, and the places, curves, Sun and caption the
# figure makes of it, against values worked with Python's decimal (figure_reference.py, which the
# native build's tests run again and compare with figure_reference.json).
add_test(NAME web.figure
         COMMAND ${NODE} ${web_tests}/figure_test.mjs ${module} ${web_tests}/figure_reference.json)

# The result digits come from this build's libc++: the golden table checked inside WebAssembly.
add_executable(format_fixed_golden_wasm ${web_tests}/format_fixed_golden_wasm.cc)
target_link_libraries(format_fixed_golden_wasm PRIVATE dialogue)
add_test(NAME web.format-fixed-golden
         COMMAND ${NODE} ${web_tests}/run_wasi.mjs $<TARGET_FILE:format_fixed_golden_wasm>
                 ${PROJECT_SOURCE_DIR}/main/format_fixed_golden.txt)

# The program's own sine and cosine give the bits of the native builds: the same golden table.
add_executable(sin_cos_golden_wasm ${web_tests}/sin_cos_golden_wasm.cc)
target_link_libraries(sin_cos_golden_wasm PRIVATE transit)
add_test(NAME web.sin-cos-golden
         COMMAND ${NODE} ${web_tests}/run_wasi.mjs $<TARGET_FILE:sin_cos_golden_wasm>
                 ${PROJECT_SOURCE_DIR}/transit/sin_cos_golden.txt)

# Out of memory ends with the report and status 1, as natively, with the module's memory capped.
add_test(NAME web.out-of-memory
         COMMAND ${NODE} ${web_tests}/out_of_memory.mjs ${module} ${transcripts})

# The module stays small enough for a slow school network.
add_test(NAME web.module-size
         COMMAND ${NODE} -e "const n = require('fs').statSync(process.argv[1]).size;
                             console.log(n + ' bytes'); process.exit(n < 250 * 1024 ? 0 : 1)"
                 ${module})

# venus-au-class's module on each of its cases under node:wasi, the language in its environment
# as the page gives it; its imports and size; and the same bytes as the native program's.
set(class_cases ${PROJECT_SOURCE_DIR}/tests/class)
venus_au_class_case_tests(node-class COMMAND ${NODE} ${web_tests}/run_class.mjs ${class_module})
venus_au_class_case_tests(page-class COMMAND ${NODE} ${web_tests}/run_class.mjs --page-wasi
                                            ${class_module})
add_test(NAME web.class-module COMMAND ${NODE} ${web_tests}/class_module_test.mjs ${class_module})
# The page's class part splits a pasted spreadsheet as the command reads it.
add_test(NAME web.class-paste
         COMMAND ${NODE} ${web_tests}/class_paste_test.mjs ${class_module} ${class_cases})

# The page in Chromium, Firefox and WebKit (those installed) compares what it shows with the
# native program's output for the same answers: that program is given at configure time
# (-DVENUS_AU_NATIVE=build/venus-au, a native build's). These tests need `npm ci` done in
# tests/web; they are skipped (status 77) when a browser or driver is missing, but fail under CI.
set(VENUS_AU_NATIVE "" CACHE FILEPATH "The native venus-au whose output the page must show")
if(NOT VENUS_AU_NATIVE)
  message(STATUS "The page's tests need the native program: -DVENUS_AU_NATIVE=<its path>")
  add_test(NAME web.native-given
           COMMAND ${NODE} -e "console.log('skipped: no native program given: configure with '
                               + '-DVENUS_AU_NATIVE=<a native build of venus-au>');
                               process.exit(process.env.CI ? 1 : 77)")
  set_tests_properties(web.native-given PROPERTIES SKIP_RETURN_CODE 77)
else()
  get_filename_component(native ${VENUS_AU_NATIVE} ABSOLUTE)
  add_test(NAME web.native-differential
           COMMAND ${NODE} ${web_tests}/native_differential.mjs ${native} ${module})
  # venus-au-class beside the native venus-au.
  get_filename_component(native_dir ${native} DIRECTORY)
  add_test(NAME web.class-native-differential
           COMMAND ${NODE} ${web_tests}/class_native_differential.mjs
                   ${native_dir}/venus-au-class ${class_module}
                   ${class_cases})
  add_test(NAME web.page COMMAND ${NODE} ${web_tests}/page_test.mjs ${native} ${web_page}
                                 ${PROJECT_BINARY_DIR}/web)
  set_tests_properties(web.page PROPERTIES TIMEOUT 480)
  # The page served as a school's server would: installable, offline from its service worker.
  add_test(NAME web.offline COMMAND ${NODE} ${web_tests}/offline_test.mjs ${native} ${web_page}
                                    ${web_parts})
  set_tests_properties(web.offline PROPERTIES TIMEOUT 240)
  # The page on the servers schools have (redirects, wrong types and charsets, plain http with
  # Last-Modified caching), put right and updated, and embedded in frames of other origins.
  add_test(NAME web.servers COMMAND ${NODE} ${web_tests}/servers_test.mjs ${native} ${web_page}
                                    ${web_parts})
  set_tests_properties(web.servers PROPERTIES TIMEOUT 240)
  # The page in one file, copied alone into an empty folder and opened from there.
  add_test(NAME web.one-file COMMAND ${NODE} ${web_tests}/page_smoke.mjs ${native} ${web_one_file})
  set_tests_properties(web.one-file PROPERTIES TIMEOUT 240)
  set_tests_properties(web.native-differential web.page web.offline web.servers web.one-file
                       PROPERTIES SKIP_RETURN_CODE 77)
endif()

# The web's own checkers: Lighthouse (100 in each category, no failed audit, as a phone and as a
# desktop), the Nu Html Checker and pa11y (no error), on the served folder and the one-file page.
add_test(NAME web.checkers COMMAND ${NODE} ${web_tests}/checkers_test.mjs ${web_page} ${web_one_file})
# Alone, so that no other test takes the processor while Lighthouse times the page.
set_tests_properties(web.checkers PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE)

# The README's examples for a school's Apache and nginx, in Debian's apache2 and nginx: the
# headers they promise, and the page run from each, then offline.
add_test(NAME web.school-servers
         COMMAND ${NODE} ${web_tests}/school_servers_test.mjs ${PROJECT_SOURCE_DIR}/README.md ${web_page})
set_tests_properties(web.school-servers PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# axe-core finds no accessibility fault in the page, at a desktop's and a phone's size.
add_test(NAME web.axe COMMAND ${NODE} ${web_tests}/axe_test.mjs ${web_page})
set_tests_properties(web.axe PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# The release files' page (VENUS_AU_RELEASE_DIR names dist/ in the release files' build): the
# web ZIP unpacked into an empty folder, served and then offline, and the one-file page copied
# alone into an empty folder and opened from it, each running the German example in Chromium,
# Firefox and WebKit.
if(VENUS_AU_RELEASE_DIR AND VENUS_AU_NATIVE)
  set(release_name ${VENUS_AU_RELEASE_DIR}/venus-au-${PROJECT_VERSION})
  add_test(NAME release.web-zip
           COMMAND ${PROJECT_SOURCE_DIR}/tests/web_zip.sh ${release_name}-web.zip ${web_page}
                   ${NODE} ${web_tests}/page_smoke.mjs ${VENUS_AU_NATIVE})
  add_test(NAME release.one-file-page
           COMMAND ${NODE} ${web_tests}/page_smoke.mjs ${VENUS_AU_NATIVE} ${release_name}.html)
  set_tests_properties(release.web-zip release.one-file-page
                       PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240)
endif()
