// The solver for the browser's page: the drags that solve the running
// game's cube, exported to the page's script (js/solve.js) by name.
#include "shell/torix.h"
#include "solve/solver.h"
#include "video/video.h"

namespace {
// Room for the longest solution of any cuboid, four numbers a move.
int plan[1 + 4 * 8000];
}  // namespace

// 1 while the game's main loop takes the drags: no box is open (a box's
// buttons are in the table from INIT_BUTTON until REL_BUTTON), so a drag
// meant for the cube cannot press a box's button.
extern "C" int torix_solve_can_drag() { return BUT == nullptr ? 1 : 0; }

// The plan of drags for the cube as it is now: plan[0] holds the number of
// moves (-1 when no moves can solve the cube, -2 while a box is open),
// then each move's press and release point in page pixels, x1 y1 x2 y2.
// The game waits for input while the page asks, so the cube stands still.
extern "C" int* torix_solve_plan() {
  if (!torix_solve_can_drag()) {
    plan[0] = -2;
    return plan;
  }
  solve::Solution s = solve::solve_cube(G_CU);
  int n = static_cast<int>(s.moves.size());
  if (!s.solvable || 4 * n + 1 > static_cast<int>(sizeof plan / sizeof plan[0])) {
    plan[0] = -1;
    return plan;
  }
  plan[0] = n;
  for (int i = 0; i < n; i++) {
    solve::Drag d = solve::move_drag(s.moves[i]);
    int* p = plan + 1 + 4 * i;
    p[0] = d.px1, p[1] = d.py1, p[2] = d.px2, p[3] = d.py2;
  }
  return plan;
}
