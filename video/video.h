// VIDEO: modes and display check, boxes and slanted lines, frames and
// windows, the strip copy, font and picture loaders, the cube drawing and
// the button table.
#pragma once
#include <cstdint>

int16_t CHECK_EGA();
void SETVIDEO(uint8_t modus);
void BOX(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t farbe);
void SLINE(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t farbe);

void RAHMEN(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t wie);
void QUICKFENSTER(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t farbe);
void SRAHMEN(int16_t left, int16_t top, int16_t right);
void DRAHMEN(int16_t x, int16_t y, int16_t l);
void PCOPY(int16_t top, int16_t bottom, int16_t seite);

void LOADFONT();
void SHOWPCY();

void DRAWSQUARE(int16_t f, int16_t x, int16_t y);
void DRAWCUBE();
void ENLIGHT(int16_t f, int16_t x, int16_t y, int16_t fa);

// Button table: three values per button (left column, row, right column).
extern int16_t* BUT;
extern int16_t* HBUT;
void INIT_BUTTON(int16_t n);
void BUTTON(int16_t left, int16_t top, int16_t right, const char* text);
int16_t WO_BUTTON(int16_t anz);
void REL_BUTTON();
