// CALC: square sizes, front origin and the grid-line tables of both views.
#include "menu/menu.h"
#include "shell/torix.h"
#include "video/video.h"

void CALC() {
  int16_t width = 0, height = 0;
  for (int16_t n = 9; n >= 0; n--) {
    int16_t b = static_cast<int16_t>(3 * n + 18);
    int16_t c = static_cast<int16_t>(2 * n + 11);
    G_B = b;
    G_C = c;
    height = static_cast<int16_t>(b * HOEHE + c * TIEFE + HOEHE + TIEFE + 1);
    if (height > 166) continue;
    int16_t a = static_cast<int16_t>(b + b / 3 + 2);
    G_A = a;
    width = static_cast<int16_t>(a * LAENGE + c * TIEFE + LAENGE + TIEFE + 1);
    if (width <= 270) break;
  }
  G_A++;
  G_B++;
  G_C++;
  int16_t x0 = static_cast<int16_t>(164 - width / 2);
  int16_t y0 = static_cast<int16_t>(101 + height / 2);

  for (int16_t i = 0; i <= LAENGE; i++) KO[i] = static_cast<int16_t>(x0 + i * G_A);
  for (int16_t j = 0; j <= HOEHE; j++) KO[6 + j] = static_cast<int16_t>(y0 - j * G_B);
  for (int16_t k = 0; k <= TIEFE; k++) KO[12 + k] = static_cast<int16_t>(KO[LAENGE] + k * G_C);
  for (int16_t j = 0; j <= HOEHE; j++)
    KO[18 + j] = static_cast<int16_t>(y0 - TIEFE * G_C - j * G_B);
  for (int16_t k = 0; k <= TIEFE; k++) KO[30 + k] = static_cast<int16_t>(KO[6 + HOEHE] - k * G_C);
  for (int16_t i = 0; i <= LAENGE; i++)
    KO[24 + i] = static_cast<int16_t>(x0 + TIEFE * G_C + i * G_A);

  // Rear view: x tables moved right by 320, y tables mirrored about the centre.
  for (int16_t t = 0; t < 6; t += 2) {
    for (int16_t m = 0; m < 6; m++) {
      KO[36 + 6 * t + m] = static_cast<int16_t>(KO[6 * t + m] + 320);
      KO[42 + 6 * t + m] = static_cast<int16_t>(349 - KO[6 * t + 6 + m]);
    }
  }

  KS[0] = KO[0];
  KS[1] = KO[18 + HOEHE];
  KS[2] = KO[12 + TIEFE];
  KS[3] = KO[6];
  KS[4] = static_cast<int16_t>(KS[0] + 320);
  KS[5] = static_cast<int16_t>(349 - KS[3]);
  KS[6] = static_cast<int16_t>(KS[2] + 320);
  KS[7] = static_cast<int16_t>(349 - KS[1]);
  KS[8] = KO[12];
  KS[9] = KO[30];

  INITCOLOR();
  DRAWCUBE();
}
