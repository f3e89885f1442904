# Writes the module MODULE as the script SCRIPT, which sets globalThis.NAME (VenusAuModule unless
# given) to the module in hexadecimal: a page loads it with a <script> tag, which works from
# file:// as from a server. WHAT names the program in the script's first line (venus-au unless
# given). Hexadecimal keeps each byte in two characters of its own, so that a server's
# compression (or the one-file page's) finds the module's repeats as they are: compressed, it is
# smaller than base64 (of the module's 101 KB: 48 against 57 KB by brotli, 57 against 64 KB by
# gzip; of the 205 KB it had before, 85 against 115 and 107 against 130).
if(NOT NAME)
  set(NAME VenusAuModule)
endif()
if(NOT WHAT)
  set(WHAT venus-au)
endif()
file(READ ${MODULE} encoded HEX)
file(WRITE ${SCRIPT} "// ${WHAT} as a WebAssembly module, in hexadecimal (written by the build).\n"
                     "globalThis.${NAME} = \"${encoded}\";\n")
