# One interface target carries the project's compiler strictness; every target links it.
add_library(kelvoran_warnings INTERFACE)
target_compile_options(kelvoran_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
target_compile_definitions(kelvoran_warnings INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_KEYWORDS)
if(KELVORAN_WERROR)
  target_compile_options(kelvoran_warnings INTERFACE -Werror)
endif()
if(KELVORAN_SANITIZE)
  # Qt 6.4's inline list comparison hands memcmp a null pointer for empty lists (harmless,
  # size 0); that one check is left out so the rest of UBSan can stop on the first report.
  target_compile_options(kelvoran_warnings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined -fno-sanitize=nonnull-attribute)
  target_link_options(kelvoran_warnings INTERFACE -fsanitize=address,undefined)
endif()
