# Cross build for WebAssembly (WASI) with Debian's clang 14 and its wasm32 packages only:
# wasi-libc, libc++-14-dev-wasm32, libc++abi-14-dev-wasm32, libclang-rt-14-dev-wasm32.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

# A distribution's compiler and linker flags in the environment (dpkg-buildflags --export) are
# for its Linux build: this build takes none of them (WebAssembly has no stack protector's
# guard), and so makes the same bytes under them.
foreach(variable CFLAGS CXXFLAGS CPPFLAGS LDFLAGS)
  unset(ENV{${variable}})
endforeach()

# The platform file says what a WASI module is called; CMake 3.25 ships none.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/wasm-platform)

find_program(CMAKE_C_COMPILER NAMES clang-14 clang REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES clang++-14 clang++ REQUIRED)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)

# Debian puts the WASI headers and libraries under /usr/{include,lib}/wasm32-wasi, where clang
# finds them by the target alone; the host's own libraries must never be found instead.
set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi /usr/include/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# WebAssembly in clang 14 has no exceptions, and Debian's libc++abi for it carries no unwinder:
# the library's own throws (a string too long, say) become an abort, as nothing here catches.
set(CMAKE_CXX_FLAGS_INIT -fno-exceptions)
