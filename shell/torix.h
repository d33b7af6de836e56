// TORIX main module: start-up, main loop and shutdown, the cube state, the
// layout, the ring move, the picking and the drag mapping.
#pragma once
#include <cstdint>

struct t_rw {
  int16_t f, x, y;  // face 0..5 and the square's indices; f = -1: none
};

extern int16_t LAENGE, HOEHE, TIEFE;  // length 2..5, height 1..5, depth 1..5
extern int16_t G_NR;                  // rotations of a scramble
extern uint8_t G_CU[150];             // square (x, y) of face f: 25f + 5x + y
extern uint8_t MY_F[6];               // start colour of each face
extern const uint8_t ST_F[6];         // the standard colours
extern int16_t G_A, G_B, G_C;         // grid distances of the layout
extern int16_t KO[72];                // grid lines of both views
extern int16_t KS[10];                // view boxes
extern t_rw RW1, RW2;                 // previous and current square of a drag

void MAIN();
[[noreturn]] void ENDE(const char* s);
[[noreturn]] void quit_sequence();  // the quit sequence: header back, farewell, exit 0
void V_INT(int16_t par);
void HANDLER(uint16_t errval, uint16_t ax, uint16_t bp, uint16_t si);
void TON();

// The main loop's handling of the cube while a button is held, also run by
// the soak test and the benchmarks.
void drag_forget();           // RW1 and RW2 hold no square
void drag_end();              // a drag in progress loses its frame and is forgotten
void drag_square(int16_t w);  // WHERE_IS's answer w: a frame moved, a slice turned
// The congratulation for a solved cube, MCONGR: 1 if it was given (the
// journal is then cleared). A run without a player puts its stand-in here.
extern int16_t (*congratulate)();

void CALC();
int16_t CONGR();
void MOVE(int16_t wie, int16_t ri, int16_t wo);
int16_t WHERE_IS();
int16_t WOGENAU(int16_t anf, int16_t abs, int16_t wo, int16_t max, int16_t wie);
void SCHIEBE();
