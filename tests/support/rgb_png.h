// A PNG file read back as 8-bit RGB, whatever its own format.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct RgbPng {
  int w = 0, h = 0;  // 0 x 0 when the file is no readable PNG
  std::vector<uint8_t> rgb;
  uint32_t at(int x, int y) const {  // 0xRRGGBB
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
    return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  }
};

RgbPng read_rgb_png(const std::string& path);
