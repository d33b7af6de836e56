// EGA640: pixel-level primitives over the visible page (colour indices).
// Only the low four bits of a colour take effect; pixels outside the
// 640 x 350 screen are left alone.
#pragma once
#include <cstdint>

// The font and picture files, and their sizes in bytes.
inline constexpr char FONT_NAME[] = "torix.fnt";
inline constexpr char PCY_NAME[] = "torix.pcy";
enum { PCY_SIZE = 10088, FONT_SIZE = 1152 };

extern uint8_t* FONT_PTR;  // 1,153-byte glyph buffer, set by LOADFONT

void SETPOINT(int16_t x, int16_t y, int16_t farbe);
void HLINE(int16_t x1, int16_t y, int16_t x2, int16_t farbe);
void VLINE(int16_t x, int16_t y1, int16_t y2, int16_t farbe);
void ASSFENSTER(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t farbe);
void DISPLAY(int16_t x, int16_t y, const char* text, int16_t farbe);
// Decodes the run records of the picture: at most anz bytes (PCY_SIZE for
// a whole file), never past the last pixel of the screen.
void DRAWPCY(const uint8_t* ptr, uint16_t anz);

// One run record of the picture at ptr, of the `left` bytes that remain:
// 0ccccnnn (n + 1 pixels) or 1ccccnnn nnnnnnnn (the eleven n bits + 1
// pixels), cccc the colour. Returns the bytes it takes, 0 when none is left
// or a two-byte record would start on the last byte. DRAWPCY's decoder,
// also for the desktop's check of a picture file.
inline uint16_t pcy_run(const uint8_t* ptr, uint16_t left, uint8_t* farbe, uint16_t* len) {
  if (left == 0) return 0;
  const uint8_t b = ptr[0];
  *farbe = static_cast<uint8_t>((b >> 3) & 0x0F);
  if (!(b & 0x80)) {
    *len = static_cast<uint16_t>((b & 0x07) + 1);
    return 1;
  }
  if (left < 2) return 0;
  *len = static_cast<uint16_t>((b & 0x07) * 256 + ptr[1] + 1);
  return 2;
}
