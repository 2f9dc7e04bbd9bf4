// Contact sheets: all 26 pictures with their words in both modes, and all 52 glyphs
// on their guide lines.
#pragma once
#include <string>

namespace zubs {

// Writes the picture sheet to path and the glyph sheet beside it ("-glyphs" before ".png").
bool WriteGalleries(const std::string& path, int scale, std::string* error);

}  // namespace zubs
