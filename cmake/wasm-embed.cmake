# Writes the module MODULE as the script SCRIPT, which sets globalThis.VenusAuModule to the module
# in base64: a page loads it with a <script> tag, which works from file:// as from a server.
find_program(BASE64 base64 REQUIRED)
execute_process(COMMAND ${BASE64} -w 0 ${MODULE} OUTPUT_VARIABLE encoded RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "base64 ${MODULE} failed")
endif()
file(WRITE ${SCRIPT} "// venus-au as a WebAssembly module, in base64 (written by the build).\n"
                     "globalThis.VenusAuModule = \"${encoded}\";\n")
