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
// KO: the grid lines of both views, twelve tables of six, written by CALC.
// Table t is KO[6t .. 6t+5]; tables 2f and 2f+1 belong to face f, and
// entry n is grid line n, counted from 0 up to the face's dimension:
//   KO[0..5]    x of the front face's vertical lines (0 its left edge)
//   KO[6..11]   y of its horizontal lines (0 its bottom edge)
//   KO[12..17]  x of the right face's depth lines (0 the front's right edge)
//   KO[18..23]  y of the right face's horizontal lines at its back edge
//   KO[24..29]  x of the top face's vertical lines at its back edge
//   KO[30..35]  y of the top face's depth lines (0 the front's top edge)
//   KO[36..71]  the same twelve tables for the rear view: KO[36 + m] is
//               KO[m] + 320 for the x tables, 349 - KO[m] for the y tables
extern int16_t KO[72];
// KS: the view boxes, each left, top, right, bottom: KS[0..3] the front
// view, KS[4..7] the rear view; KS[8] and KS[9] the front face's right and
// top edges, dividing the front view into the front face and the slanted
// faces.
extern int16_t KS[10];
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
// The ring of slice wo of axis wie (0..2) as indices into G_CU, in the
// order in which direction 1 carries each colour to the next square; its
// length is returned.
int16_t RING(int16_t wie, int16_t wo, uint8_t at[20]);
int16_t WHERE_IS();
int16_t WOGENAU(int16_t anf, int16_t abs, int16_t wo, int16_t max, int16_t wie);
void SCHIEBE();
