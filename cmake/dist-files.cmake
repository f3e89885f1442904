# Makes the release files in SOURCE/dist from the Linux build in BINARY: builds the Windows and
# the WebAssembly program in BINARY/windows and BINARY/wasm, then writes
#   venus-au-VERSION.tar.gz               the sources, as git archive gives them
#   venus-au_VERSION_amd64.deb            this build's Debian package (cpack -G DEB)
#   venus-au-VERSION-linux-x86_64.tar.gz  this build's commands for any x86-64 Linux (its target
#                                         portable)
#   venus-au-VERSION-windows.zip          the Windows build's ZIP (its target windows-zip)
#   venus-au-VERSION-web.zip              the folder venus-au/ that a web server needs
#   venus-au-VERSION.html                 the whole page in one file
#   SHA256SUMS                            for sha256sum -c
# The same sources give the same bytes: every time stamp in them is the release's time
# (cmake/release-time.cmake), archive entries come in a fixed order with fixed modes and no
# owner (packaging/pack_folder.py), and no path, user or host name of the build goes in.
# Run as cmake -DSOURCE=... -DBINARY=... -DVERSION=... -DTESTS=ON|OFF -DJOBS=N -DGENERATOR=...
#              -DPYTHON=... -P dist-files.cmake

function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Packs FOLDER into OUT (.zip or .tar.gz) below PREFIX/, if given.
function(pack out folder)
  run(${CMAKE_COMMAND} -DSOURCE=${SOURCE} -DPYTHON=${PYTHON} -DOUT=${out} -DFOLDER=${folder}
      -DPREFIX=${ARGN} -P ${CMAKE_CURRENT_LIST_DIR}/pack.cmake)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/release-time.cmake)
venus_au_release_time(${SOURCE})
# The builds run here are not a part of the make that runs this script: their own jobs.
unset(ENV{MAKEFLAGS})
unset(ENV{MFLAGS})

# The other two builds, configured by their presets (which keep a distribution's compiler flags
# away from them). Without the tests, only what ships.
set(windows ${BINARY}/windows)
set(wasm ${BINARY}/wasm)
run(${CMAKE_COMMAND} -S ${SOURCE} -B ${windows} -G ${GENERATOR} --preset windows
    -DVENUS_AU_TESTS=${TESTS} -DVENUS_AU_RELEASE_DIR=${SOURCE}/dist)
run(${CMAKE_COMMAND} -S ${SOURCE} -B ${wasm} -G ${GENERATOR} --preset wasm
    -DVENUS_AU_NATIVE=${BINARY}/venus-au -DVENUS_AU_RELEASE_DIR=${SOURCE}/dist)
if(TESTS)
  set(windows_targets all)
  set(wasm_targets all)
else()
  set(windows_targets windows-zip)
  set(wasm_targets web class-module)
endif()
run(${CMAKE_COMMAND} --build ${windows} --parallel ${JOBS} --target ${windows_targets})
run(${CMAKE_COMMAND} --build ${wasm} --parallel ${JOBS} --target ${wasm_targets})

set(dist ${SOURCE}/dist)
set(staging ${BINARY}/dist-staging)
file(REMOVE_RECURSE ${dist} ${staging})
file(MAKE_DIRECTORY ${dist} ${staging})

# The sources: in a git checkout those of the last commit, as git archive writes them (the
# commit's time filled in); unpacked from such an archive, its files, which are those of the
# folder that .gitignore does not leave out (the builds, dist/), as git itself finds them.
set(sources ${staging}/sources)
if(EXISTS ${SOURCE}/.git)
  execute_process(COMMAND git -C ${SOURCE} status --porcelain --untracked-files=no
                  OUTPUT_VARIABLE changed COMMAND_ERROR_IS_FATAL ANY)
  if(changed)
    message(WARNING "venus-au-${VERSION}.tar.gz holds the last commit, not these changes:\n"
                    "${changed}")
  endif()
  run(git -c core.autocrlf=false -C ${SOURCE} archive --format=tar -o ${staging}/sources.tar HEAD)
  file(ARCHIVE_EXTRACT INPUT ${staging}/sources.tar DESTINATION ${sources})
else()
  run(git init -q --bare ${staging}/sources.git)
  execute_process(COMMAND git -c core.quotePath=false --git-dir=${staging}/sources.git
                          --work-tree=${SOURCE} ls-files --others --exclude-standard
                  WORKING_DIRECTORY ${SOURCE} OUTPUT_VARIABLE names COMMAND_ERROR_IS_FATAL ANY)
  if(NOT names)
    message(FATAL_ERROR "git finds no file of the sources in ${SOURCE}")
  endif()
  string(REGEX REPLACE "\n$" "" names "${names}")
  string(REPLACE "\n" ";" names "${names}")
  foreach(name IN LISTS names)
    get_filename_component(folder ${sources}/${name} DIRECTORY)
    file(COPY ${SOURCE}/${name} DESTINATION ${folder})
  endforeach()
endif()
pack(${dist}/venus-au-${VERSION}.tar.gz ${sources} venus-au-${VERSION})

# The Debian package as cpack makes it (its times the release's, its owners root, its modes and
# Installed-Size set by packaging/deb_normalize.py).
get_filename_component(cmake_bin ${CMAKE_COMMAND} DIRECTORY)
run(${cmake_bin}/cpack -G DEB --config ${BINARY}/CPackConfig.cmake -B ${staging}/deb)
set(deb ${staging}/deb/venus-au_${VERSION}_amd64.deb)
if(NOT EXISTS ${deb})
  message(FATAL_ERROR "cpack made no ${deb}")
endif()
file(COPY ${deb} DESTINATION ${dist})

# The archives the builds made, as their tests check them; the web ZIP holds the page's folder
# as one folder, venus-au/.
file(COPY ${BINARY}/venus-au-${VERSION}-linux-x86_64.tar.gz ${windows}/venus-au-${VERSION}-windows.zip
     DESTINATION ${dist})
pack(${dist}/venus-au-${VERSION}-web.zip ${wasm}/venus-au venus-au)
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
