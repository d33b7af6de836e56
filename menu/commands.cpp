// The panel commands that open boxes of their own or scramble the cube, and
// the welcome and congratulation boxes.
#include "ega640/ega640.h"
#include "menu/menu.h"
#include "menu/version.h"
#include "mouse/mouse.h"
#include "platform/platform.h"
#include "shell/torix.h"
#include "video/video.h"

// The About box's credit field, kept with every character code one higher
// than shown; MABOUT lowers it for the showing and raises it again after.
static char credit[15] = "Uif!UPSJY!ufbn";  // "The TORIX team"
enum { CREDIT_LEN = 14 };

// A confirmation box over rows 11..15, columns left..right in colour box,
// asking MA and the question in colour ink from column c. 1 for OK, 0 for
// Cancel.
static int16_t confirm_box(int16_t left, int16_t right, int16_t box, int16_t c,
                           const char* question, int16_t ink) {
  MAUSOFF();
  PCOPY(11, 15, 1);
  QUICKFENSTER(left, 11, right, 15, box);
  DISPLAY(c, 12, MA, ink);
  DISPLAY(c + 16, 12, question, ink);
  return YES_NO();
}

// The welcome box at start-up. The pointer has not been shown yet, so it is
// not hidden first; the OK click shows it for the first time.
void MINTRO() {
  PCOPY(11, 15, 1);
  QUICKFENSTER(29, 11, 52, 15, 14);
  DISPLAY(32, 12, "Wellcome to TORIX", 1);
  SRAHMEN(38, 14, 43);
  YES(14, 11, 15);
}

// The congratulation for a solved cube, given only after ten rotations or
// more: 1 if the box was shown, 0 if not.
int16_t MCONGR() {
  if (COUNT < 10u) return 0;
  MAUSOFF();
  PCOPY(11, 15, 1);
  QUICKFENSTER(30, 11, 51, 15, 12);
  DISPLAY(33, 12, "CONGRATULATION !", 14);
  YES(14, 11, 15);
  return 1;
}

void MABOUT() {
  for (int16_t i = 0; i < CREDIT_LEN; i++) credit[i] = static_cast<char>(credit[i] - 1);
  MAUSOFF();
  PCOPY(6, 20, 1);
  QUICKFENSTER(22, 6, 59, 20, 15);
  DISPLAY(24, 8, "Version  : " TORIX_VERSION, 1);
  DISPLAY(24, 9, "Game     : a mouse-driven cuboid", 1);
  DISPLAY(35, 10, "puzzle in 16 colours", 1);
  DISPLAY(24, 11, "Credit   :", 1);
  DISPLAY(35, 11, credit, 1);
  DISPLAY(24, 12, "Licence  : MIT, see LICENSE", 1);
  DISPLAY(27, 15, "} Loss of sanity", 1);
  DISPLAY(27, 16, "} Loss of hope", 1);
  DISPLAY(27, 17, "} Loss of sleep", 1);
  SRAHMEN(38, 19, 43);
  YES(19, 6, 20);
  for (int16_t i = 0; i < CREDIT_LEN; i++) credit[i] = static_cast<char>(credit[i] + 1);
}

// 1 if the player confirms the reset. With nothing counted there is nothing
// to reset: a beep and no box.
int16_t MRESET() {
  if (COUNT == 0) {
    TON();
    return 0;
  }
  return confirm_box(25, 56, 1, 27, "reset cube?", 14);
}

int16_t MQUIT() { return confirm_box(28, 53, 2, 30, "quit?", 15); }

// Scrambles the cube with G_NR random rotations, each counted and journaled
// like a player's. A cube that has been played on is scrambled only after
// the player confirms.
void MROTATE() {
  if (COUNT != 0 && !confirm_box(25, 56, 5, 27, "rotate cube?", 14)) return;
  random_seed(static_cast<uint16_t>(pf_time() & 0xFFFF));
  MAUSOFF();
  for (int16_t i = 0; i < G_NR; i++) {
    int32_t r1 = random_number();
    int32_t r2 = random_number();
    int32_t r3 = random_number();
    int16_t achse = static_cast<int16_t>((3 * r1) / 32768);
    int32_t size = achse == 0 ? TIEFE : (achse == 1 ? LAENGE : HOEHE);
    int16_t wo = static_cast<int16_t>((size * r2) / 32768);
    int16_t ri = static_cast<int16_t>((2 * r3) / 32768);
    DIR_FORW(achse, ri, wo);
  }
  MAUSON();
}
