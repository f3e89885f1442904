# Writes the manual page IN as it is installed, OUT: its .TH line names the release, VERSION
# (the project's), as its source (doc/) need not: `.TH NAME 1 DATE "venus-au[ X.Y.Z]" ...`.
# Run as cmake -DIN=doc/NAME.1 -DOUT=NAME.1 -DVERSION=X.Y.Z -P manual-page.cmake
file(READ ${IN} page)
set(title "(^|\n)(\\.TH [^ \n]+ [^ \n]+ [^ \n]+ )\"venus-au( [0-9.]+)?\"")
if(NOT page MATCHES "${title}")
  message(FATAL_ERROR "${IN}: no line .TH NAME SECTION DATE \"venus-au\" to name the version in")
endif()
string(REGEX REPLACE "${title}" "\\1\\2\"venus-au ${VERSION}\"" page "${page}")
file(WRITE ${OUT} "${page}")
