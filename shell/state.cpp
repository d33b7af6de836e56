// The cube's state and the layout, all global with static lifetime.
#include "shell/torix.h"

int16_t LAENGE = 0, HOEHE = 0, TIEFE = 0;
int16_t G_NR = 0;
uint8_t G_CU[150] = {};
uint8_t MY_F[6] = {12, 9, 14, 5, 2, 6};
const uint8_t ST_F[6] = {12, 9, 14, 5, 2, 6};
int16_t G_A = 0, G_B = 0, G_C = 0;
int16_t KO[72] = {};
int16_t KS[10] = {};
t_rw RW1 = {-1, 0, 0};
t_rw RW2 = {-1, 0, 0};
