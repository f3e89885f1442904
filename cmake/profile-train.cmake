# Runs the instrumented PROGRAM on every transcript in TRANSCRIPTS, its counts going to PROFILE,
# afresh: the counts of an earlier training would add up with these.
file(GLOB stale ${PROFILE}/*.gcda)
if(stale)
  file(REMOVE ${stale})
endif()
file(GLOB inputs ${TRANSCRIPTS}/*.in)
foreach(input IN LISTS inputs)
  execute_process(COMMAND ${PROGRAM} INPUT_FILE ${input} OUTPUT_FILE /dev/null
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the instrumented venus-au ended with ${status} on ${input}")
  endif()
endforeach()
file(GLOB counts ${PROFILE}/*.gcda)
list(LENGTH counts count)
message(STATUS "profile: ${count} files of counts from the transcripts")
