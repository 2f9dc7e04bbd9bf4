// Build-time generator of the code page 437 character images: rasterises the pixel fonts of the IBM PC
// (CGA 8x8, VGA 8x16) with FreeType and writes them as C++ tables, optionally also as a PGM contact sheet.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "display/cp437.h"

namespace {

constexpr int kCellWidth = 8;

struct Font {
  std::string path;
  int cell_height = 0;
  // Row bytes, cell_height per character; bit 7 is the left pixel.
  std::vector<uint8_t> rows;
};

class FreeType {
 public:
  FreeType() { ok_ = FT_Init_FreeType(&library_) == 0; }
  ~FreeType() {
    if (ok_) FT_Done_FreeType(library_);
  }
  FreeType(const FreeType&) = delete;
  FreeType& operator=(const FreeType&) = delete;
  bool ok() const { return ok_; }
  FT_Library library() const { return library_; }

 private:
  FT_Library library_ = nullptr;
  bool ok_ = false;
};

bool Fail(const std::string& message) {
  std::fprintf(stderr, "fontgen: %s\n", message.c_str());
  return false;
}

std::string Hex(unsigned value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
  return buffer;
}

// Rasterises the 256 characters at the font's own pixel size. The pixel fonts have an em of exactly one cell
// height and an advance of one cell width, with outlines on the pixel grid, so a monochrome rendering at that
// size reproduces the ROM bitmaps. Rows above the baseline are the font's ascender, so a glyph's top row
// lands at cell row (ascender - bitmap_top).
bool Rasterise(FT_Library library, Font& font) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, font.path.c_str(), 0, &face) != 0) {
    return Fail("cannot open font " + font.path + " (is the fonts-pc package installed?)");
  }
  struct FaceCloser {
    FT_Face face;
    ~FaceCloser() { FT_Done_Face(face); }
  } closer{face};

  if (!FT_IS_SCALABLE(face)) return Fail(font.path + " has no outlines");
  const int em = face->units_per_EM;
  const int extent = face->ascender - face->descender;
  if (extent != em || em % font.cell_height != 0) {
    return Fail(font.path + ": ascender " + std::to_string(face->ascender) + " and descender " +
                std::to_string(face->descender) + " do not span an em of " + std::to_string(em) +
                " units split into " + std::to_string(font.cell_height) + " pixel rows");
  }
  const int units_per_pixel = em / font.cell_height;
  if (face->ascender % units_per_pixel != 0) return Fail(font.path + ": the baseline is not on a pixel row");
  const int ascender = face->ascender / units_per_pixel;
  if (FT_Set_Pixel_Sizes(face, 0, font.cell_height) != 0) {
    return Fail(font.path + ": cannot set a size of " + std::to_string(font.cell_height) + " pixels");
  }

  font.rows.assign(std::size_t{256} * font.cell_height, 0);
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t code_point = zubs::kCp437ToUnicode[byte];
    const std::string name = "character " + std::to_string(byte) + " (U+" + Hex(code_point, 4) + ")";
    if (code_point == 0) continue;  // NUL shows as a blank cell
    const FT_UInt index = FT_Get_Char_Index(face, code_point);
    if (index == 0) return Fail(font.path + " has no glyph for " + name);
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
      return Fail(font.path + ": cannot render " + name);
    }
    const FT_GlyphSlot slot = face->glyph;
    if (slot->advance.x != FT_Pos{kCellWidth} * 64) {
      return Fail(font.path + ": " + name + " is not " + std::to_string(kCellWidth) + " pixels wide");
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.width > 0 && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
      return Fail(font.path + ": " + name + " did not render as a monochrome bitmap");
    }
    for (unsigned r = 0; r < bitmap.rows; ++r) {
      const unsigned char* line = bitmap.buffer + static_cast<long>(r) * bitmap.pitch;
      for (unsigned c = 0; c < bitmap.width; ++c) {
        if (!(line[c / 8] & (0x80 >> (c % 8)))) continue;
        const int x = slot->bitmap_left + static_cast<int>(c);
        const int y = ascender - slot->bitmap_top + static_cast<int>(r);
        if (x < 0 || x >= kCellWidth || y < 0 || y >= font.cell_height) {
          return Fail(font.path + ": " + name + " has a pixel outside its cell at (" + std::to_string(x) +
                      "," + std::to_string(y) + ")");
        }
        font.rows[byte * font.cell_height + y] |= static_cast<uint8_t>(0x80 >> x);
      }
    }
  }
  return true;
}

std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void WriteTable(std::ostringstream& out, const char* name, const Font& font) {
  out << "const uint8_t " << name << "[256][" << font.cell_height << "] = {\n";
  for (int byte = 0; byte < 256; ++byte) {
    out << "    {";
    for (int r = 0; r < font.cell_height; ++r) {
      out << (r ? ", " : "") << "0x" << Hex(font.rows[byte * font.cell_height + r], 2);
    }
    out << "},  // " << byte << " U+" << Hex(zubs::kCp437ToUnicode[byte], 4) << "\n";
  }
  out << "};\n";
}

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) return Fail("cannot write " + path);
  return true;
}

// Both fonts side by side, 16 x 16 characters each, one grey pixel between cells so blank and full cells
// can be told apart: black ink on white paper.
bool WriteSheet(const std::string& path, const Font& small, const Font& large) {
  const int gap = 1;
  const int small_width = 16 * (kCellWidth + gap) + gap;
  const int large_width = small_width;
  const int width = small_width + 8 + large_width;
  const int height = 16 * (large.cell_height + gap) + gap;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, 255);
  auto put = [&](const Font& font, int left) {
    for (int y = 0; y <= 16 * (font.cell_height + gap); ++y) {
      for (int x = 0; x <= 16 * (kCellWidth + gap); ++x) {
        const bool grid = x % (kCellWidth + gap) == 0 || y % (font.cell_height + gap) == 0;
        if (grid) {
          pixels[y * width + left + x] = 160;
          continue;
        }
        const int byte = (y / (font.cell_height + gap)) * 16 + x / (kCellWidth + gap);
        const int row = y % (font.cell_height + gap) - gap;
        const int column = x % (kCellWidth + gap) - gap;
        if (font.rows[byte * font.cell_height + row] & (0x80 >> column)) pixels[y * width + left + x] = 0;
      }
    }
  };
  put(small, 0);
  put(large, small_width + 8);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "P5\n" << width << " " << height << "\n255\n";
  out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
  out.close();
  if (!out) return Fail("cannot write " + path);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr,
                 "usage: fontgen CGA_TTF VGA8_TTF OUTPUT_CPP [SHEET_PGM]\n"
                 "  writes kFont8x8 (from the 8x8 CGA font) and kFont8x16 (from the 8x16 VGA font)\n");
    return 2;
  }
  FreeType freetype;
  if (!freetype.ok()) {
    Fail("cannot start FreeType");
    return 1;
  }
  Font small{argv[1], 8, {}};
  Font large{argv[2], 16, {}};
  if (!Rasterise(freetype.library(), small) || !Rasterise(freetype.library(), large)) return 1;

  std::ostringstream out;
  out << "// Code page 437 character images, generated at build time by fontgen from " << FileName(small.path)
      << " and " << FileName(large.path) << ".\n"
      << "// The Ultimate Oldschool PC Font Pack by VileR (int10h.org), CC BY-SA 4.0. Do not edit.\n"
      << "#include \"display/font.h\"\n\nnamespace zubs {\n\n";
  WriteTable(out, "kFont8x8", small);
  out << "\n";
  WriteTable(out, "kFont8x16", large);
  out << "\n}  // namespace zubs\n";
  if (!WriteText(argv[3], out.str())) return 1;
  if (argc == 5 && !WriteSheet(argv[4], small, large)) return 1;
  return 0;
}
