// EGA640: pixel-level primitives over the visible page (colour indices).
// Only the low four bits of a colour take effect; pixels outside the
// 640 x 350 screen are left alone.
#pragma once
#include <cstdint>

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
