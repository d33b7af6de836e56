// The button table of the open dialog: building it, drawing its buttons and
// waiting for a click on one of them.
#include <cstdlib>

#include "ega640/ega640.h"
#include "mouse/mouse.h"
#include "shell/torix.h"
#include "video/video.h"

int16_t* BUT = nullptr;   // first entry of the table
int16_t* HBUT = nullptr;  // entry to be written next, or under test

// A table for n buttons, three values each: left column, row, right column.
// The largest dialog has 27 buttons. A heap that refuses even that is a
// fatal stop, as for the font and the picture.
void INIT_BUTTON(int16_t n) {
  BUT = static_cast<int16_t*>(std::malloc(sizeof(int16_t) * 3 * static_cast<size_t>(n)));
  if (!BUT) ENDE("Out of memory.");
  HBUT = BUT;
}

// A one-row light grey window with its caption in black, added to the table.
void BUTTON(int16_t left, int16_t top, int16_t right, const char* text) {
  QUICKFENSTER(left, top, right, top, 7);
  DISPLAY(left + 1, top, text, 0);
  HBUT[0] = left;
  HBUT[1] = top;
  HBUT[2] = right;
  HBUT += 3;
}

// Waits, with the pointer shown, until a press is released on one of the
// first anz buttons and returns its number. Each reading taken while a
// button is held is judged anew, so a press may start beside a button and
// be dragged onto it. Tables of one or two buttons are released here; the
// dialogs with more wait on theirs again and release them themselves.
int16_t WO_BUTTON(int16_t anz) {
  int16_t erg = 0;
  MAUSON();
  while (erg == 0) {
    while (erg == 0 && MAUSPRESSED()) {
      HBUT = BUT;
      for (int16_t i = 1; i <= anz; i++) {
        if (INFELD(HBUT[0], HBUT[1], HBUT[2])) {
          erg = i;
          break;
        }
        HBUT += 3;
      }
    }
  }
  MAUSOFF();
  if (anz < 3) REL_BUTTON();
  return erg;
}

void REL_BUTTON() {
  std::free(BUT);
  BUT = nullptr;
  HBUT = nullptr;
}
