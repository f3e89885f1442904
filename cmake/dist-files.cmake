# Makes the release files in SOURCE/dist from the Linux build in BINARY: builds the Windows and
# the WebAssembly program in BINARY/windows and BINARY/wasm, then writes
#   venus-au_VERSION_amd64.deb     this build's Debian package (cpack -G DEB)
#   venus-au-VERSION-windows.zip   the files of the Windows build's ZIP (what cpack -G ZIP packs)
#   venus-au-VERSION-web.zip       the folder venus-au/ that a web server needs
#   venus-au-VERSION.html          the whole page in one file
#   SHA256SUMS                     for sha256sum -c
# The same sources give the same bytes: every time stamp in them is SOURCE_DATE_EPOCH (the last
# commit's time unless it is set), ZIP entries come in a fixed order with fixed modes and no
# owner (packaging/zip_folder.py), and no path, user or host name of the build goes in.
# Run as cmake -DSOURCE=... -DBINARY=... -DVERSION=... -DTESTS=ON|OFF -DJOBS=N -DGENERATOR=...
#              -DPYTHON=... -P dist-files.cmake

function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C ${SOURCE} log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed OR NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${SOURCE} is no git checkout: set SOURCE_DATE_EPOCH to the release's "
                        "time (seconds since 1970), so that the files carry that time")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
# The builds run here are not a part of the make that runs this script: their own jobs.
unset(ENV{MAKEFLAGS})
unset(ENV{MFLAGS})

# The other two builds, as their presets configure them. Without the tests, only what ships.
set(windows ${BINARY}/windows)
set(wasm ${BINARY}/wasm)
run(${CMAKE_COMMAND} -S ${SOURCE} -B ${windows} -G ${GENERATOR}
    --toolchain ${SOURCE}/cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
    -DVENUS_AU_TESTS=${TESTS} -DVENUS_AU_RELEASE_DIR=${SOURCE}/dist)
run(${CMAKE_COMMAND} -S ${SOURCE} -B ${wasm} -G ${GENERATOR}
    --toolchain ${SOURCE}/cmake/wasm32-wasi.cmake -DCMAKE_BUILD_TYPE=MinSizeRel
    -DVENUS_AU_TESTS=OFF -DVENUS_AU_NATIVE=${BINARY}/venus-au -DVENUS_AU_RELEASE_DIR=${SOURCE}/dist)
if(TESTS)
  set(windows_targets all)
  set(wasm_targets all)
else()
  set(windows_targets venus-au venus-au-utf8 venus-au-class windows-docs)
  set(wasm_targets web class-module)
endif()
run(${CMAKE_COMMAND} --build ${windows} --parallel ${JOBS} --target ${windows_targets})
run(${CMAKE_COMMAND} --build ${wasm} --parallel ${JOBS} --target ${wasm_targets})

set(dist ${SOURCE}/dist)
set(staging ${BINARY}/dist-staging)
file(REMOVE_RECURSE ${dist} ${staging})
file(MAKE_DIRECTORY ${dist} ${staging})

# The Debian package as cpack makes it (its times from SOURCE_DATE_EPOCH, its owners root).
get_filename_component(cmake_bin ${CMAKE_COMMAND} DIRECTORY)
run(${cmake_bin}/cpack -G DEB --config ${BINARY}/CPackConfig.cmake -B ${staging}/deb)
set(deb ${staging}/deb/venus-au_${VERSION}_amd64.deb)
if(NOT EXISTS ${deb})
  message(FATAL_ERROR "cpack made no ${deb}")
endif()
file(COPY ${deb} DESTINATION ${dist})

# The Windows ZIP holds what its cpack package holds, installed as cpack installs it (stripped);
# the web ZIP the page's folder as one folder, venus-au/. cpack's ZIPs would carry the builder's
# user and group numbers.
run(${CMAKE_COMMAND} --install ${windows} --component windows --strip --prefix ${staging}/windows)
run(${PYTHON} ${SOURCE}/packaging/zip_folder.py ${dist}/venus-au-${VERSION}-windows.zip
    ${staging}/windows)
run(${PYTHON} ${SOURCE}/packaging/zip_folder.py ${dist}/venus-au-${VERSION}-web.zip
    ${wasm}/venus-au venus-au)
file(COPY_FILE ${wasm}/venus-au.html ${dist}/venus-au-${VERSION}.html)

file(GLOB names RELATIVE ${dist} ${dist}/*)
list(SORT names)
set(sums "")
foreach(name IN LISTS names)
  file(SHA256 ${dist}/${name} hash)
  string(APPEND sums "${hash}  ${name}\n")
endforeach()
file(WRITE ${dist}/SHA256SUMS "${sums}")
message(STATUS "The release files, in ${dist}:\n${sums}")
