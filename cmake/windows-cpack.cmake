# Read by cpack for each package it makes: a ZIP for Windows holds its files at the top, not
# the POSIX /usr tree the Debian package uses.
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_PACKAGING_INSTALL_PREFIX "")
endif()
