// PNG writing and reading with libpng, and the text dump formats of pages.
#include "png/png_writer.h"

#include <png.h>

#include <cstdio>

#include "script/output_file.h"

namespace zubs {
namespace {

// libpng's own messages would be a second line on stderr: the caller reports the file instead.
[[noreturn]] void PngFailed(png_structp png, png_const_charp) {
  // libpng requires that its error handler not return, so this jumps back to the setjmp in
  // WritePng, which then yields 1.
  png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

}  // namespace

// Streams the image one scaled row at a time, so only a single output row is held in memory. The
// pixels are row-major with no padding, and the top byte of each is ignored.
bool WritePng(const std::string& path, const uint32_t* rgb, int width, int height, int scale,
              std::string* error) {
  if (scale < 1 || scale > 64 || width <= 0 || height <= 0) {
    if (error) *error = "bad image size or scale";
    return false;
  }
  OutputFile f;
  if (!f.Open(path)) {
    if (error) *error = f.error();
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailed, PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    if (error) *error = "out of memory";
    return false;
  }
  // Built before setjmp, so a jump back finds it alive and the return frees it.
  std::vector<png_byte> row(static_cast<size_t>(width) * scale * 3);
  if (setjmp(png_jmpbuf(png))) {
    // libpng gives up on the first short write; errno still tells why.
    png_destroy_write_struct(&png, &info);
    f.Fail();
    f.Close();
    if (error) *error = f.error();
    return false;
  }
  png_init_io(png, f.stream());
  png_set_IHDR(png, info, width * scale, height * scale, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t c = rgb[y * width + x];
      for (int s = 0; s < scale; ++s) {
        // Repeats each pixel scale times across: at scale 3, copy s = 1 of pixel x = 2 starts at
        // byte (2 * 3 + 1) * 3 = 21.
        png_byte* p = &row[(static_cast<size_t>(x) * scale + s) * 3];
        p[0] = (c >> 16) & 0xff, p[1] = (c >> 8) & 0xff, p[2] = c & 0xff;
      }
    }
    // Writing the same row scale times stretches it downwards and gives the height * scale rows
    // the header announced.
    for (int s = 0; s < scale; ++s) png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The last bytes reach the file only here: a full disk shows itself on the flush or the close.
  if (!f.Close()) {
    if (error) *error = f.error();
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, std::vector<uint32_t>& rgb, int& width, int& height,
             std::string* error) {
  // c_str() would end at the NUL and a different, shorter path would be opened.
  if (path.find('\0') != std::string::npos) {
    if (error) *error = "cannot read " + path + ": a file name may not hold a NUL byte";
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  // Must follow the header read, which sets the file's own format, and precede PNG_IMAGE_SIZE,
  // which depends on it. With no background given, libpng composes transparent pixels onto the
  // buffer, which starts zeroed, hence onto black.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> buf(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, buf.data(), 0, nullptr)) {
    if (error) *error = "cannot decode " + path;
    png_image_free(&image);
    return false;
  }
  // The outputs are touched only from here on, so a failed read leaves the caller's values as they
  // were.
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  rgb.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < rgb.size(); ++i)
    rgb[i] = (uint32_t{buf[3 * i]} << 16) | (uint32_t{buf[3 * i + 1]} << 8) | buf[3 * i + 2];
  return true;
}

std::string DumpPage(const uint8_t* page) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(std::size_t{Screen::kWidth + 1} * Screen::kHeight);
  for (int y = 0; y < Screen::kHeight; ++y) {
    // The mask keeps the index within the sixteen digits; higher bits of a pixel are dropped.
    for (int x = 0; x < Screen::kWidth; ++x) out.push_back(kHex[page[y * Screen::kWidth + x] & 15]);
    out.push_back('\n');
  }
  return out;
}

std::string DumpText(const Screen& screen) {
  std::string out;
  char buf[8];
  for (int row = 1; row <= Screen::kTextRows; ++row) {
    for (int column = 1; column <= Screen::kTextColumns; ++column) {
      const uint16_t cell = screen.TextCell(row, column);
      // Cell 0x0741 becomes "417": low byte 41, then colour 7. Bits 12 to 15 are not dumped.
      std::snprintf(buf, sizeof buf, "%02x%x", cell & 0xff, (cell >> 8) & 0x0f);
      out += buf;
    }
    out.push_back('\n');
  }
  return out;
}

}  // namespace zubs
