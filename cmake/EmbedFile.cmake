# Writes a C++ source holding the bytes of a file, so that data kept in an
# editable form under data/ is compiled into a library.
#
#   cmake -DINPUT=in.svg -DOUTPUT=out.cpp -DSYMBOL=kName -P EmbedFile.cmake
# defines  extern const unsigned char kName[];  extern const size_t kNameSize;
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from ${INPUT}; edit that file instead.\n#include <cstddef>\n"
  "extern const unsigned char ${SYMBOL}[] = {\n${bytes}0};\n"
  "extern const size_t ${SYMBOL}Size = ${size};\n")
