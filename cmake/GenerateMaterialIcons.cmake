# Turns the icon font's codepoint list (SCSS map: "name": hex,) into a C++ table.
# Run as: cmake -DSCSS=... -DOUT=... -P GenerateMaterialIcons.cmake
file(STRINGS "${SCSS}" lines REGEX "^[ \t]*\"[a-z0-9_]+\": [0-9a-f]+,?$")
set(body "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^[ \t]*\"([a-z0-9_]+)\": ([0-9a-f]+),?$" "{u\"\\1\", 0x\\2}," entry "${line}")
  string(APPEND body "    ${entry}\n")
endforeach()
file(WRITE "${OUT}.tmp" "// Generated from the Material Icons font's codepoint list. Do not edit.\n${body}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
