// INITCOLOR: every face, all 25 bytes of its block, in its start colour.
#include "menu/menu.h"
#include "shell/torix.h"

void INITCOLOR() {
  for (int16_t f = 0; f < 6; f++)
    for (int16_t i = 0; i < 25; i++) G_CU[25 * f + i] = MY_F[f];
}
