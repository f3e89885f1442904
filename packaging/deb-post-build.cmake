# Run by cpack once it has made its packages (CPACK_POST_BUILD_SCRIPTS): each Debian package is
# rewritten by deb_normalize.py, so that its modes, owners and Installed-Size are the same
# whatever the umask, file system and user it was made with.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.deb$")
    if(NOT CPACK_VENUS_AU_PYTHON)
      message(FATAL_ERROR "no python3 was found at configure time: ${package} cannot be finished")
    endif()
    execute_process(COMMAND ${CPACK_VENUS_AU_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/deb_normalize.py
                            ${package}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
