// CONGR: the solved test — every face of one colour, whatever colour.
#include "shell/torix.h"

int16_t CONGR() {
  for (int16_t i = 0; i < 6; i++) {
    uint8_t f = G_CU[25 * i];
    int16_t a = (i == 2 || i == 5) ? TIEFE : HOEHE;
    int16_t b = (i == 1 || i == 4) ? TIEFE : LAENGE;
    for (int16_t j = 0; j < a; j++)
      for (int16_t k = 0; k < b; k++)
        if (G_CU[25 * i + 5 * k + j] != f) return 0;
  }
  return 1;
}
