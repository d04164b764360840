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
  target_compile_options(kelvoran_warnings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(kelvoran_warnings INTERFACE -fsanitize=address,undefined)
endif()
