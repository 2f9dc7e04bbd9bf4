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

namespace {

// Unicode code point of every code page 437 byte, with the PC's pictures for the control range
// (1 smiling face ... 31 down triangle, 127 house). Byte 0 and 255 show as blanks.
constexpr char32_t kCp437ToUnicode[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0x00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 0x08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 0x10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 0x18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 0x20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 0x28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 0x30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 0x38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 0x40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 0x48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 0x50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 0x58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 0x60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 0x68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 0x70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 0x78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 0x88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 0x90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 0x98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 0xA0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 0xA8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 0xB0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 0xB8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 0xC8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 0xD0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 0xD8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 0xE0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 0xE8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 0xF0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 0xF8
};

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
    const char32_t code_point = kCp437ToUnicode[byte];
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
    out << "},  // " << byte << " U+" << Hex(kCp437ToUnicode[byte], 4) << "\n";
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
