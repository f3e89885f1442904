# The commands for any x86-64 Linux, not only Debian's (target portable):
# venus-au-<version>-linux-x86_64.tar.gz, one folder of that name holding bin/ (every command of
# the list programs), man/man1/ (their manual pages), README, LICENSE and the sample class. Each command is linked
# from the very objects of its packaged twin, with the C++ and GCC run-time libraries inside it
# (-static-libstdc++ -static-libgcc) and only the C library shared: it runs with the glibc it
# was built against or a later one, and starts faster, as the dynamic loader has far fewer
# symbols to bind. The Debian package keeps the shared libraries, as Debian wants.
# Included by a Linux build with GCC or clang; does nothing otherwise.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR CMAKE_CROSSCOMPILING
   OR NOT CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$" OR VENUS_AU_SANITIZE OR VENUS_AU_FUZZ)
  return()
endif()

set(portable_name venus-au-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
set(portable_tarball ${PROJECT_BINARY_DIR}/${portable_name}.tar.gz)
set(portable_programs)
foreach(program IN LISTS programs)
  add_executable(${program}-portable EXCLUDE_FROM_ALL $<TARGET_OBJECTS:${program}>)
  get_target_property(libraries ${program} LINK_LIBRARIES)
  target_link_libraries(${program}-portable PRIVATE ${libraries})
  # Unused sections left out: the C++ library's std::random_device among them, whose call of
  # arc4random alone would ask for glibc 2.36. No library loaded that nothing is taken from
  # (libm, which g++ always names): each costs the dynamic loader its mapping and relocation.
  target_link_options(${program}-portable PRIVATE -static-libstdc++ -static-libgcc
                                                  -Wl,--gc-sections -Wl,--as-needed)
  set_target_properties(${program}-portable PROPERTIES OUTPUT_NAME ${program}
                        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/portable)
  list(APPEND portable_programs ${program}-portable)
endforeach()
venus_au_install_programs(bin portable ${portable_programs})
install(FILES ${manual_pages} DESTINATION man/man1 COMPONENT portable EXCLUDE_FROM_ALL)
install(FILES doc/linux-readme.txt DESTINATION . RENAME README COMPONENT portable EXCLUDE_FROM_ALL)
install(FILES LICENSE data/class-sample.csv DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(portable_staging ${PROJECT_BINARY_DIR}/portable-staging)
add_custom_command(
  OUTPUT ${portable_tarball}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${portable_staging}
  COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --component portable --strip
          --prefix ${portable_staging}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DPYTHON=${Python3_EXECUTABLE}
          -DOUT=${portable_tarball} -DFOLDER=${portable_staging} -DPREFIX=${portable_name}
          -P ${CMAKE_CURRENT_LIST_DIR}/pack.cmake
  DEPENDS ${portable_programs} ${manual_pages} doc/linux-readme.txt LICENSE data/class-sample.csv
          ${CMAKE_CURRENT_LIST_DIR}/pack.cmake ${PROJECT_SOURCE_DIR}/packaging/pack_folder.py
  COMMENT "Packing ${portable_name}.tar.gz"
  VERBATIM)
add_custom_target(portable DEPENDS ${portable_tarball})
