# Writes a C++ source holding a text file's bytes as a character array, so the program
# carries the file in itself. Run with cmake -P: INPUT (the file), OUTPUT (the .cpp) and
# NAME (the array's name; NAME_SIZE is its length, without the closing zero).
file(READ "${INPUT}" _hex HEX)
string(LENGTH "${_hex}" _digits)
math(EXPR _size "${_digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," _bytes "${_hex}")
string(REGEX REPLACE "(('\\\\x[0-9a-f][0-9a-f]',){16})" "\\1\n" _bytes "${_bytes}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT} by cmake/EmbedText.cmake: do not edit.\n"
  "extern const char ${NAME}[];\n"
  "extern const unsigned long ${NAME}_SIZE;\n"
  "const char ${NAME}[] = {\n${_bytes}'\\0'};\n"
  "const unsigned long ${NAME}_SIZE = ${_size}ul;\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
