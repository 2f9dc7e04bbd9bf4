// PNG and text dumps of pages, shared by the tools and the tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "display/screen.h"

namespace zubs {

// Writes 0xRRGGBB pixels as a PNG, each pixel scale x scale.
bool WritePng(const std::string& path, const uint32_t* rgb, int width, int height, int scale,
              std::string* error);
// Reads a PNG into 0xRRGGBB pixels.
bool ReadPng(const std::string& path, std::vector<uint32_t>& rgb, int& width, int& height,
             std::string* error);

// A graphics page as 200 lines of 320 lowercase hex digits.
std::string DumpPage(const uint8_t* page);
// The text screen as 25 lines of 80 cells, each the character byte then the colour.
std::string DumpText(const Screen& screen);
}  // namespace zubs
