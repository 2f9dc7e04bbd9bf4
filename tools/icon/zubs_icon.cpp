// zubs-icon DIR NAME: writes the Apple icon at every hicolor size as DIR/NxN/apps/NAME.png,
// with its transparency (the installed icons; the window draws the same icon itself).
// zubs-icon --size SIZE OUT.png: one size into one file (the web page's icons).
// zubs-icon --maskable SIZE OUT.png: the Apple at half the size on an opaque black square, all of
// it inside the middle circle (four fifths across) that every mask of an installed app keeps.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "icon/apple_icon.h"

namespace {

bool WriteRgbaPng(const std::string& path, const std::vector<uint32_t>& argb, int size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<size_t>(size) * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const uint32_t p = argb[static_cast<size_t>(y) * size + x];
      row[x * 4 + 0] = static_cast<png_byte>(p >> 16);
      row[x * 4 + 1] = static_cast<png_byte>(p >> 8);
      row[x * 4 + 2] = static_cast<png_byte>(p);
      row[x * 4 + 3] = static_cast<png_byte>(p >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--size") {
    // One size into one file: the web page's manifest icons (192 and 512) and favicon.
    const int size = std::atoi(argv[2]);
    const std::vector<uint32_t> icon = zubs::AppleIcon(size);
    if (icon.empty() || size > 4096) {
      std::fprintf(stderr, "zubs-icon: no icon at size '%s'\n", argv[2]);
      return 2;
    }
    if (!WriteRgbaPng(argv[3], icon, size)) {
      std::fprintf(stderr, "zubs-icon: cannot write %s\n", argv[3]);
      return 1;
    }
    return 0;
  }
  if (argc == 4 && std::string(argv[1]) == "--maskable") {
    // Half the size: the inner square's corners lie 0.35 of the size from the middle, inside
    // the circle of radius 0.4 that the masks keep. Sizes of multiples of 128 keep the Apple
    // at a whole scale.
    const int size = std::atoi(argv[2]);
    const std::vector<uint32_t> apple =
        size >= 16 && size <= 4096 ? zubs::AppleIcon(size / 2) : std::vector<uint32_t>{};
    if (apple.empty()) {
      std::fprintf(stderr, "zubs-icon: no maskable icon at size '%s'\n", argv[2]);
      return 2;
    }
    const int inner = size / 2;
    const int at = (size - inner) / 2;
    std::vector<uint32_t> icon(static_cast<size_t>(size) * size, 0xFF000000u);
    for (int y = 0; y < inner; ++y)
      for (int x = 0; x < inner; ++x) {
        const uint32_t p = apple[static_cast<size_t>(y) * inner + x];
        if (p >> 24) icon[static_cast<size_t>(y + at) * size + x + at] = p | 0xFF000000u;
      }
    if (!WriteRgbaPng(argv[3], icon, size)) {
      std::fprintf(stderr, "zubs-icon: cannot write %s\n", argv[3]);
      return 1;
    }
    return 0;
  }
  if (argc != 3) {
    std::fputs(
        "usage: zubs-icon DIR NAME | zubs-icon --size SIZE OUT.png | zubs-icon --maskable SIZE OUT.png\n",
        stderr);
    return 2;
  }
  for (int size : zubs::kIconSizes) {
    const std::string dir =
        std::string(argv[1]) + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    const std::string path = dir + "/" + argv[2] + ".png";
    if (error || !WriteRgbaPng(path, zubs::AppleIcon(size), size)) {
      std::fprintf(stderr, "zubs-icon: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
