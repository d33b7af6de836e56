// The captions of the dialogs, the two standard endings of a box (OK alone,
// OK and Cancel) and the small number field of the setup dialog.
#include "ega640/ega640.h"
#include "menu/menu.h"
#include "mouse/mouse.h"
#include "video/video.h"

const char* MA = "Are you sure to ";
const char* MO = " OK";
const char* MC = "Cancel";
const char* ML = "<";
const char* MG = ">";
const char* MN = "Next";
const char* MP = "Previous";

// A box with a single OK button in row z. The caller saved the strip of
// rows za..ze before drawing the box; it is put back once OK is clicked.
void YES(int16_t z, int16_t za, int16_t ze) {
  INIT_BUTTON(1);
  BUTTON(38, z, 43, MO);
  WO_BUTTON(1);
  PCOPY(za, ze, 0);
  MAUSON();
}

// The ending of a confirmation box over rows 11..15: 1 for OK, 0 for Cancel.
int16_t YES_NO() {
  INIT_BUTTON(2);
  BUTTON(32, 14, 37, MO);
  BUTTON(42, 14, 49, MC);
  int16_t erg = WO_BUTTON(2);
  PCOPY(11, 15, 0);
  MAUSON();
  return erg == 1 ? 1 : 0;
}

// The number z in anz cells (1: one digit 0..9; 2: 0..20, a blank in front
// of a single digit) at cell (x, y), colour f on black.
void DISZAHL(int16_t x, int16_t y, int16_t anz, int16_t z, int16_t f) {
  static char text[3] = "  ";
  if (anz == 1) {
    text[0] = static_cast<char>('0' + z);
    text[1] = '\0';
  } else {
    text[0] = z == 20 ? '2' : (z >= 10 ? '1' : ' ');
    text[1] = static_cast<char>('0' + z % 10);
    text[2] = '\0';
  }
  ASSFENSTER(x, y, x + anz - 1, y, 0);
  DISPLAY(x, y, text, f);
}
