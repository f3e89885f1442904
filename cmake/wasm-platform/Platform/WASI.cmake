# A WASI target: static libraries, one module per program, no shared libraries.
set(WASI 1)
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
set(CMAKE_STATIC_LIBRARY_PREFIX lib)
set(CMAKE_STATIC_LIBRARY_SUFFIX .a)
set_property(GLOBAL PROPERTY TARGET_SUPPORTS_SHARED_LIBS FALSE)
# The usual prefixes, so that a search marked NO_CMAKE_FIND_ROOT_PATH (a header-only library of
# the host, such as fast_float) finds /usr/include; every other search stays re-rooted under the
# WASI folders of the toolchain file.
list(APPEND CMAKE_SYSTEM_PREFIX_PATH /usr/local /usr)
