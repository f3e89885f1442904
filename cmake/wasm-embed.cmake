# Writes the module MODULE as the script SCRIPT, which sets globalThis.NAME (VenusAuModule unless
# given) to the module in base64: a page loads it with a <script> tag, which works from file:// as
# from a server. WHAT names the program in the script's first line (venus-au unless given).
find_program(BASE64 base64 REQUIRED)
if(NOT NAME)
  set(NAME VenusAuModule)
endif()
if(NOT WHAT)
  set(WHAT venus-au)
endif()
execute_process(COMMAND ${BASE64} -w 0 ${MODULE} OUTPUT_VARIABLE encoded RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "base64 ${MODULE} failed")
endif()
file(WRITE ${SCRIPT} "// ${WHAT} as a WebAssembly module, in base64 (written by the build).\n"
                     "globalThis.${NAME} = \"${encoded}\";\n")
