// A rectangle of pixels: of the page, of a window or of an output.
#pragma once

namespace machine {

struct Rect {
  int x, y, w, h;
};

}  // namespace machine
