# Packs the files below FOLDER into the archive OUT (.zip or .tar.gz), below PREFIX/ if given,
# dated the release's time of the sources in SOURCE (cmake/release-time.cmake): the one way the
# release's archives are made (packaging/pack_folder.py).
# Run as cmake -DSOURCE=... -DPYTHON=... -DOUT=... -DFOLDER=... [-DPREFIX=...] -P pack.cmake
include(${CMAKE_CURRENT_LIST_DIR}/release-time.cmake)
venus_au_release_time(${SOURCE})
execute_process(COMMAND ${PYTHON} ${SOURCE}/packaging/pack_folder.py ${OUT} ${FOLDER} ${PREFIX}
                COMMAND_ERROR_IS_FATAL ANY)
