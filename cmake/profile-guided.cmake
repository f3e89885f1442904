# The Linux release build with g++ is optimised by a profile: first a build of venus-au alone,
# instrumented, answers every transcript, and the counts it leaves steer the optimisation of the
# program's own code in this build (which way a branch mostly goes, what to inline, what to lay
# out together). The transcripts train it, not the benchmark's sessions, and code they never
# reach is optimised as without a profile. The output stays the same bytes: a profile changes
# how the code is laid out and inlined, never what the arithmetic gives.
include(ExternalProject)

set(venus_au_profile ${PROJECT_BINARY_DIR}/profile)
set(venus_au_training ${PROJECT_BINARY_DIR}/profile-training)
# The counts are named by each object's path below its build folder, so that the instrumented
# build and this one, in different folders, name them alike.
ExternalProject_Add(profile_training
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${venus_au_training}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DVENUS_AU_TESTS=OFF -DVENUS_AU_PROFILE_TRAINING=ON
             -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
             "-DCMAKE_CXX_FLAGS=-fprofile-generate=${venus_au_profile} -fprofile-prefix-path=${venus_au_training} -fprofile-update=single"
  # Not a part of this build's make: its own, on one job.
  BUILD_COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS ${CMAKE_COMMAND} --build <BINARY_DIR> --target venus-au
  INSTALL_COMMAND ${CMAKE_COMMAND} -DPROGRAM=<BINARY_DIR>/venus-au -DPROFILE=${venus_au_profile}
                  -DTRANSCRIPTS=${PROJECT_SOURCE_DIR}/tests/transcripts
                  -P ${PROJECT_SOURCE_DIR}/cmake/profile-train.cmake
  BUILD_ALWAYS ON
  # Its steps' output goes to logs in build/profile_training-prefix, shown when a step fails.
  LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON LOG_OUTPUT_ON_FAILURE ON)

# The program's own targets, compiled once the profile is there. A count file not found fails
# the build rather than leaving it slower unnoticed.
function(venus_au_profile_guided)
  foreach(target IN LISTS ARGN)
    if(TARGET ${target})
      target_compile_options(${target} PRIVATE -fprofile-use=${venus_au_profile}
                             -fprofile-prefix-path=${PROJECT_BINARY_DIR} -fprofile-partial-training
                             -Werror=missing-profile)
      add_dependencies(${target} profile_training)
    endif()
  endforeach()
endfunction()
