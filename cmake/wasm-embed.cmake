# Writes the module MODULE as the script SCRIPT, which sets globalThis.VARIABLE (VenusAuModule
# unless given) to the module in hexadecimal: a page loads it with a <script> tag, which works from
# file:// as from a server. Hexadecimal keeps each byte in two characters of its own, so that a
# server's compression (or the one-file page's) finds the module's repeats as they are:
# compressed, it is smaller than base64 (of the module's 101 KB: 48 against 57 KB by brotli, 57
# against 64 KB by gzip; of the 205 KB it had before, 85 against 115 and 107 against 130).
# Run as cmake -DMODULE=... -DSCRIPT=... [-DVARIABLE=...] -P wasm-embed.cmake
if(NOT VARIABLE)
  set(VARIABLE VenusAuModule)
endif()
get_filename_component(name ${MODULE} NAME_WE)
file(READ ${MODULE} encoded HEX)
file(WRITE ${SCRIPT} "// ${name} as a WebAssembly module, in hexadecimal (written by the build).\n"
                     "globalThis.${VARIABLE} = \"${encoded}\";\n")
