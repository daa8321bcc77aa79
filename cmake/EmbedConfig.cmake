# Embeds content/config.xml into the book library as a string, at build time, so the program never
# reads its configuration from the asset folder. Included from the root CMakeLists.txt after the
# book library exists; run again in script mode (-P) by the build to write the generated source.

if(CMAKE_SCRIPT_MODE_FILE)
  # Script mode: EMBED_INPUT -> EMBED_OUTPUT, the bytes as a char array (no escaping pitfalls).
  file(READ "${EMBED_INPUT}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(REGEX REPLACE "(([^,]*,){16})" "\\1\n  " bytes "${bytes}")
  file(WRITE "${EMBED_OUTPUT}.tmp"
    "// Generated from content/config.xml by cmake/EmbedConfig.cmake. Do not edit.\n"
    "#include \"model/EmbeddedConfig.h\"\n\n"
    "namespace {\nconstexpr char kConfig[] = {\n  ${bytes}'\\0'};\n}  // namespace\n\n"
    "std::string_view EmbeddedConfig::xml() { return std::string_view(kConfig, ${size}); }\n")
  file(COPY_FILE "${EMBED_OUTPUT}.tmp" "${EMBED_OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${EMBED_OUTPUT}.tmp")
  return()
endif()

set(BOOK_CONFIG_XML ${CMAKE_SOURCE_DIR}/content/config.xml)
set(BOOK_CONFIG_CPP ${CMAKE_BINARY_DIR}/generated/EmbeddedConfigData.cpp)
add_custom_command(
  OUTPUT ${BOOK_CONFIG_CPP}
  COMMAND ${CMAKE_COMMAND} -DEMBED_INPUT=${BOOK_CONFIG_XML} -DEMBED_OUTPUT=${BOOK_CONFIG_CPP}
          -P ${CMAKE_SOURCE_DIR}/cmake/EmbedConfig.cmake
  DEPENDS ${BOOK_CONFIG_XML} ${CMAKE_SOURCE_DIR}/cmake/EmbedConfig.cmake
  COMMENT "Embedding content/config.xml"
  VERBATIM)
target_sources(book PRIVATE ${BOOK_CONFIG_CPP})
