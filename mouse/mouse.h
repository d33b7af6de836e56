// MOUSE: the driver calls, the tracking of a press on a field, the panel.
#pragma once
#include <cstdint>

extern int16_t G_MX, G_MY;  // last position read while one button was held

int16_t CHECK_MAUS();
void MAUSON();
void MAUSOFF();
int16_t MAUSPRESSED();
void MAUSCURSORSETZEN(int16_t x, int16_t y);
void MAUSGRENZEN();
int16_t INFELD(int16_t left, int16_t top, int16_t right);
int16_t TABLET();
