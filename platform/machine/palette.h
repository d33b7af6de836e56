// The default EGA palette: the colour that each index 0..15 of the page
// shows, as 0xRRGGBB. Every backend and tool that turns the page into
// pixels takes its colours from here.
#pragma once
#include <array>
#include <cstdint>

inline constexpr uint32_t PF_EGA_RGB[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

constexpr uint8_t pf_ega_red(int i) { return static_cast<uint8_t>(PF_EGA_RGB[i] >> 16); }
constexpr uint8_t pf_ega_green(int i) { return static_cast<uint8_t>(PF_EGA_RGB[i] >> 8); }
constexpr uint8_t pf_ega_blue(int i) { return static_cast<uint8_t>(PF_EGA_RGB[i]); }
// Opaque, as 32-bit words 0xAARRGGBB (SDL's ARGB8888).
inline constexpr std::array<uint32_t, 16> PF_EGA_ARGB = [] {
  std::array<uint32_t, 16> c{};
  for (int i = 0; i < 16; ++i) c[i] = 0xFF000000u | PF_EGA_RGB[i];
  return c;
}();
// Opaque, as little-endian 32-bit words whose bytes in memory are R, G, B, A
// (a canvas's ImageData).
inline constexpr std::array<uint32_t, 16> PF_EGA_RGBA = [] {
  std::array<uint32_t, 16> c{};
  for (int i = 0; i < 16; ++i)
    c[i] = 0xFF000000u | uint32_t{pf_ega_blue(i)} << 16 | uint32_t{pf_ega_green(i)} << 8 |
           pf_ega_red(i);
  return c;
}();
