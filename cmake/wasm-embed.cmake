# Writes the module MODULE as the script SCRIPT, which sets globalThis.VARIABLE (VenusAuModule
# unless given) to the module in hexadecimal: a page loads it with a <script> tag, which works from
# file:// as from a server. Hexadecimal keeps each byte in two characters of its own, so that a
# server's compression (or the one-file page's) finds the module's repeats as they are:
# compressed, it is a quarter smaller than base64 (85 against 115 KB by brotli, 107 against
# 130 KB by gzip, of 205 KB).
# Run as cmake -DMODULE=... -DSCRIPT=... [-DVARIABLE=...] -P wasm-embed.cmake
if(NOT VARIABLE)
  set(VARIABLE VenusAuModule)
endif()
get_filename_component(name ${MODULE} NAME_WE)
file(READ ${MODULE} encoded HEX)
file(WRITE ${SCRIPT} "// ${name} as a WebAssembly module, in hexadecimal (written by the build).\n"
                     "globalThis.${VARIABLE} = \"${encoded}\";\n")
