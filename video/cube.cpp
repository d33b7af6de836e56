// Drawing the cube's squares in both views, and the highlight frame.
#include "mouse/mouse.h"
#include "shell/torix.h"
#include "video/video.h"
#include "ega640/ega640.h"

// Paints a square's interior only, leaving the one-pixel grid lines around it alone, while ENLIGHT
// colours just those lines. Redrawing a square therefore does not remove its highlight; another
// ENLIGHT call in the grid colour does. Both take positions from KO and the cell sizes G_A, G_B
// and G_C, so their offsets must change together. An f outside 0 to 5 draws nothing, but x and y
// are not checked.
void DRAWSQUARE(int16_t f, int16_t x, int16_t y) {
  if (f < 0 || f > 5) return;
  // 25 entries per face, 5 per x: f 2, x 1, y 3 reads entry 50 + 5 + 3 = 58.
  int16_t c = G_CU[25 * f + 5 * x + y];
  int16_t X, Y;
  switch (f) {
    case 0:
      // KO[7 + y] is the upper line and KO[6 + y] the lower, so y counts upwards here; on face 3
      // it counts downwards.
      BOX(static_cast<int16_t>(KO[x] + 1), static_cast<int16_t>(KO[7 + y] + 1),
          static_cast<int16_t>(KO[x + 1] - 1), static_cast<int16_t>(KO[6 + y] - 1), c);
      break;
    case 3:
      BOX(static_cast<int16_t>(KO[36 + x] + 1), static_cast<int16_t>(KO[42 + y] + 1),
          static_cast<int16_t>(KO[37 + x] - 1), static_cast<int16_t>(KO[43 + y] - 1), c);
      break;
    case 1:
      X = static_cast<int16_t>(KO[12 + x] + 1);
      // No + 1 here: the slanted edge has already risen one pixel in column X, so its old height
      // is the first free pixel.
      Y = static_cast<int16_t>(KO[30 + x] + (HOEHE - y - 1) * G_B);
      for (int16_t s = 0; s < G_C - 1; s++, X++, Y--)
        VLINE(X, Y, static_cast<int16_t>(Y + G_B - 2), c);
      break;
    case 4:
      X = static_cast<int16_t>(KO[48 + x] + 1);
      // The edge falls one pixel by the first inner column, hence + 2 to get below it.
      Y = static_cast<int16_t>(KO[66 + x] - (HOEHE - y) * G_B + 2);
      for (int16_t s = 0; s < G_C - 1; s++, X++, Y++)
        VLINE(X, Y, static_cast<int16_t>(Y + G_B - 2), c);
      break;
    case 2:
      // One row away from the near edge the slanted side has moved one pixel right, so the
      // interior starts at + 2.
      X = static_cast<int16_t>(KO[x] + y * G_C + 2);
      Y = static_cast<int16_t>(KO[30 + y] - 1);
      for (int16_t s = 0; s < G_C - 1; s++, X++, Y--)
        HLINE(X, Y, static_cast<int16_t>(X + G_A - 2), c);
      break;
    default:
      X = static_cast<int16_t>(KO[60 + x] - (TIEFE - y) * G_C + 2);
      Y = static_cast<int16_t>(KO[66 + y] + 1);
      for (int16_t s = 0; s < G_C - 1; s++, X++, Y++)
        HLINE(X, Y, static_cast<int16_t>(X + G_A - 2), c);
      break;
  }
}

// Each square of the front view is followed at once by its rear-view twin.
void DRAWCUBE() {
  for (int16_t y = 0; y < HOEHE; y++)
    for (int16_t x = 0; x < LAENGE; x++) {
      DRAWSQUARE(0, x, y);
      DRAWSQUARE(3, x, y);
    }
  for (int16_t y = 0; y < HOEHE; y++)
    for (int16_t x = 0; x < TIEFE; x++) {
      DRAWSQUARE(1, x, y);
      DRAWSQUARE(4, x, y);
    }
  for (int16_t y = 0; y < TIEFE; y++)
    for (int16_t x = 0; x < LAENGE; x++) {
      DRAWSQUARE(2, x, y);
      DRAWSQUARE(5, x, y);
    }
}

// The frame is the outline of grid-line pixels around the square.
void ENLIGHT(int16_t f, int16_t x, int16_t y, int16_t fa) {
  // The pointer is off while the frame is drawn and is left shown afterwards, even when f matches
  // no face.
  MAUSOFF();
  if (f == 0 || f == 3) {
    int16_t left = f == 0 ? KO[x] : KO[36 + x];
    int16_t top = f == 0 ? KO[7 + y] : KO[42 + y];
    int16_t right = static_cast<int16_t>(left + G_A), bottom = static_cast<int16_t>(top + G_B);
    HLINE(left, top, right, fa);
    HLINE(left, bottom, right, fa);
    // The corners already belong to the horizontal lines, so the sides stop one pixel short of
    // them.
    VLINE(left, static_cast<int16_t>(top + 1), static_cast<int16_t>(bottom - 1), fa);
    VLINE(right, static_cast<int16_t>(top + 1), static_cast<int16_t>(bottom - 1), fa);
  } else if (f == 1 || f == 4) {
    int16_t left = f == 1 ? KO[12 + x] : KO[48 + x];
    int16_t right = static_cast<int16_t>(left + G_C);
    int16_t a, b;
    if (f == 1) {
      a = static_cast<int16_t>(KO[30 + x] + (HOEHE - y - 1) * G_B);
      // SLINE takes only the direction from b; the line ends at b because width and rise are both
      // G_C.
      b = static_cast<int16_t>(a - G_C);
    } else {
      a = static_cast<int16_t>(KO[66 + x] - (HOEHE - y) * G_B);
      b = static_cast<int16_t>(a + G_C);
    }
    SLINE(left, a, right, b, fa);
    SLINE(left, static_cast<int16_t>(a + G_B), right, static_cast<int16_t>(b + G_B), fa);
    VLINE(left, static_cast<int16_t>(a + 1), static_cast<int16_t>(a + G_B - 1), fa);
    VLINE(right, static_cast<int16_t>(b + 1), static_cast<int16_t>(b + G_B - 1), fa);
  } else if (f == 2 || f == 5) {
    int16_t near_y = f == 2 ? KO[30 + y] : KO[66 + y];
    int16_t left, far_y;
    if (f == 2) {
      left = static_cast<int16_t>(KO[x] + y * G_C);
      far_y = static_cast<int16_t>(near_y - G_C);
    } else {
      left = static_cast<int16_t>(KO[60 + x] - (TIEFE - y) * G_C);
      far_y = static_cast<int16_t>(near_y + G_C);
    }
    SLINE(left, near_y, static_cast<int16_t>(left + G_C), far_y, fa);
    SLINE(static_cast<int16_t>(left + G_A), near_y, static_cast<int16_t>(left + G_A + G_C), far_y, fa);
    // The slanted lines hold all four corners, so both horizontals start and end one pixel inside.
    HLINE(static_cast<int16_t>(left + 1), near_y, static_cast<int16_t>(left + G_A - 1), fa);
    HLINE(static_cast<int16_t>(left + G_C + 1), far_y, static_cast<int16_t>(left + G_C + G_A - 1), fa);
  }
  MAUSON();
}
