# Writes IN to OUT as a Windows text: UTF-8 with a byte-order mark, so that every Notepad reads
# it as UTF-8 (ä, ö, ü and ß as letters), and Windows line ends (CR LF). The hyphen that groff
# puts where it breaks a word (U+2010) becomes a plain one, which every font has.
# Run as cmake -DIN=... -DOUT=... -P windows-text.cmake.
file(READ ${IN} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(REPLACE "‐" "-" text "${text}")
string(ASCII 239 187 191 byte_order_mark)
string(REGEX REPLACE "^${byte_order_mark}" "" text "${text}")
file(WRITE ${OUT} "${byte_order_mark}${text}")
