// The setup dialog: dimensions, rotations of a scramble and face colours.
#include <cstring>

#include "ega640/ega640.h"
#include "menu/menu.h"
#include "mouse/mouse.h"
#include "shell/torix.h"
#include "video/video.h"

namespace {

// The palette in the order of its buttons 11..24.
const uint8_t PALETTE[14] = {12, 4, 13, 5, 9, 1, 11, 3, 10, 2, 14, 6, 15, 7};
const int16_t PAL_LEFT[4] = {41, 48, 55, 62};

// Face-colour field i covers columns 45 + 3i .. 47 + 3i of row 16.
void fill_field(int16_t i, int16_t farbe) {
  ASSFENSTER(static_cast<int16_t>(45 + 3 * i), 16, static_cast<int16_t>(47 + 3 * i), 16, farbe);
}

// The fields' fills cover the inner frame edges of the buttons 26 and 27.
void field_edges() {
  VLINE(352, 210, 223, 15);
  VLINE(495, 210, 223, 8);
}

void draw_dialog(int16_t l, int16_t h, int16_t t, int16_t nr) {
  MAUSOFF();
  PCOPY(5, 20, 1);
  QUICKFENSTER(13, 5, 68, 20, 1);
  HLINE(96, 196, 302, 15);
  HLINE(96, 237, 543, 15);
  VLINE(303, 56, 236, 15);

  INIT_BUTTON(27);
  BUTTON(31, 19, 36, MO);  // 1
  BUTTON(43, 19, 50, MC);  // 2

  DISPLAY(15, 6, "Dimension", 15);
  DISPLAY(15, 8, "Length", 11);
  DISPLAY(15, 10, "Height", 11);
  DISPLAY(15, 12, "Depth", 11);
  for (int16_t row = 8; row <= 12; row = static_cast<int16_t>(row + 2)) {
    ASSFENSTER(26, row, 28, row, 0);
    DRAHMEN(26, row, 28);
    BUTTON(23, row, 25, ML);  // 3, 5, 7
    BUTTON(29, row, 31, MG);  // 4, 6, 8
  }
  DISZAHL(27, 8, 1, l, 12);
  DISZAHL(27, 10, 1, h, 12);
  DISZAHL(27, 12, 1, t, 12);

  DISPLAY(15, 16, "Rotations", 15);
  ASSFENSTER(29, 16, 33, 16, 0);
  DRAHMEN(29, 16, 33);
  BUTTON(26, 16, 28, ML);  // 9
  BUTTON(34, 16, 36, MG);  // 10
  DISPLAY(32, 16, "0", 10);
  DISZAHL(30, 16, 2, nr, 10);

  DISPLAY(41, 6, "Colors", 15);
  for (int16_t k = 0; k < 14; ++k) {  // 11..24
    int16_t left = PAL_LEFT[k % 4];
    int16_t row = static_cast<int16_t>(8 + 2 * (k / 4));
    BUTTON(left, row, static_cast<int16_t>(left + 4), "");
    ASSFENSTER(left, row, static_cast<int16_t>(left + 4), row, PALETTE[k]);
  }
  BUTTON(56, 14, 65, "Standard");  // 25

  for (int16_t i = 0; i < 6; ++i) fill_field(i, MY_F[i]);
  DRAHMEN(45, 16, 62);
  ARROW(1, 0);
  BUTTON(42, 16, 44, ML);  // 26
  BUTTON(63, 16, 65, MG);  // 27
}

// One step of a dimension or of the rotations: a beep at the limit.
void step(int16_t& v, int16_t d, int16_t limit, int16_t x, int16_t y, int16_t anz, int16_t farbe) {
  if (v == limit) {
    TON();
    return;
  }
  v = static_cast<int16_t>(v + d);
  DISZAHL(x, y, anz, v, farbe);
}

}  // namespace

// Moves the two selection markers from field old to field next.
void ARROW(int16_t old, int16_t next) {
  int16_t x = static_cast<int16_t>(360 + 24 * old);
  BOX(x, 197, static_cast<int16_t>(x + 7), 208, 1);
  BOX(x, 225, static_cast<int16_t>(x + 7), 236, 1);
  DISPLAY(static_cast<int16_t>(46 + 3 * next), 15, "#", 14);
  DISPLAY(static_cast<int16_t>(46 + 3 * next), 17, "$", 14);
}

// Runs the dialog; returns with the pointer hidden. The globals change only
// at OK.
void MSETUP() {
  int16_t l = LAENGE, h = HOEHE, t = TIEFE;
  int16_t nr = static_cast<int16_t>(G_NR / 10);
  uint8_t men_f[6];
  std::memcpy(men_f, MY_F, 6);
  int16_t newpfl = 0, oldpfl = 1, spapfl = 46;
  int16_t change_dim = 0;
  uint8_t x = 0;

  draw_dialog(l, h, t, nr);

  int16_t erg;
  while ((erg = WO_BUTTON(27)) >= 3) {
    switch (erg) {
      case 3: step(l, -1, 2, 27, 8, 1, 12); break;
      case 4: step(l, 1, 5, 27, 8, 1, 12); break;
      case 5: step(h, -1, 1, 27, 10, 1, 12); break;
      case 6: step(h, 1, 5, 27, 10, 1, 12); break;
      case 7: step(t, -1, 1, 27, 12, 1, 12); break;
      case 8: step(t, 1, 5, 27, 12, 1, 12); break;
      case 9: step(nr, -1, 1, 30, 16, 2, 10); break;
      case 10: step(nr, 1, 20, 30, 16, 2, 10); break;
      case 25:
        std::memcpy(men_f, ST_F, 6);
        for (int16_t i = 0; i < 6; ++i) fill_field(i, men_f[i]);
        field_edges();
        oldpfl = newpfl;
        newpfl = 0;
        spapfl = 46;
        ARROW(oldpfl, newpfl);
        break;
      case 26:
      case 27:
        oldpfl = newpfl;
        newpfl = erg == 26 ? static_cast<int16_t>(newpfl == 0 ? 5 : newpfl - 1)
                           : static_cast<int16_t>(newpfl == 5 ? 0 : newpfl + 1);
        spapfl = static_cast<int16_t>(46 + 3 * newpfl);
        ARROW(oldpfl, newpfl);
        break;
      default: {  // 11..24: a palette colour for the selected field
        uint8_t zw = PALETTE[erg - 11];
        if (std::memchr(men_f, zw, 6) != nullptr) {
          TON();
          break;
        }
        ASSFENSTER(static_cast<int16_t>(spapfl - 1), 16, static_cast<int16_t>(spapfl + 1), 16, zw);
        if (newpfl == 0) VLINE(352, 210, 223, 15);
        if (newpfl == 5) VLINE(495, 210, 223, 8);
        men_f[newpfl] = zw;
        oldpfl = newpfl;
        newpfl = static_cast<int16_t>(newpfl == 5 ? 0 : newpfl + 1);
        spapfl = static_cast<int16_t>(46 + 3 * newpfl);
        ARROW(oldpfl, newpfl);
        break;
      }
    }
  }

  REL_BUTTON();
  PCOPY(5, 20, 0);
  if (erg != 1) return;  // Cancel: nothing changes

  G_NR = static_cast<int16_t>(nr * 10);
  if (l != LAENGE || h != HOEHE || t != TIEFE) {
    change_dim = 1;
    LAENGE = l;
    HOEHE = h;
    TIEFE = t;
  }
  if (std::memcmp(men_f, MY_F, 6) != 0 && !change_dim) {
    // Recolour in place. Each square changes at most once, at the first
    // changed face whose old colour it holds, so exchanged colours swap.
    for (int i = 0; i < 6; ++i)
      if (men_f[i] != MY_F[i]) x = static_cast<uint8_t>(x | (1 << i));
    for (uint8_t& q : G_CU) {
      for (int j = 0; j < 6; ++j) {
        if ((x & (1 << j)) && MY_F[j] == q) {
          q = men_f[j];
          break;
        }
      }
    }
    std::memcpy(MY_F, men_f, 6);
    DRAWCUBE();
  }
  if (change_dim) {
    BOX(4, 4, 315, 199, 0);
    BOX(324, 150, 635, 345, 0);
    std::memcpy(MY_F, men_f, 6);
    DIR_INIT();
    CALC();
  }
}
