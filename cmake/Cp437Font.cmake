# Generates the code page 437 font tables at build time. Sets ZUBS_FONT_SOURCE.
# (Placeholder until the FreeType rasteriser lands: an empty glyph table.)
set(ZUBS_FONT_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/font_cp437.cpp)
file(WRITE ${ZUBS_FONT_SOURCE} "#include \"display/font.h\"\nnamespace zubs {\nconst uint8_t kFont8x8[256][8] = {};\nconst uint8_t kFont8x16[256][16] = {};\n}\n")
