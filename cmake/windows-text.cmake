# Writes IN to OUT with Windows line ends (CR LF); run as cmake -DIN=... -DOUT=... -P.
file(READ ${IN} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
