// The help window: three pages of instructions, paged with Next and
// Previous until Cancel closes the window.
#include "ega640/ega640.h"
#include "menu/menu.h"
#include "mouse/mouse.h"
#include "video/video.h"

namespace {

// Position in text cells and the string shown there. The tables below hold the whole content of
// the help window, and MHELP walks them: it draws a page's lines up to the null text, draws its
// buttons, waits for a click and follows goes_to.
struct text_line {
  int16_t x, y;
  const char* text;
};

// The lines of each page. Titles stand at column 13 and are white; the body
// is yellow.
const text_line page1[] = {
    {13, 4, "How to use TORIX:"},
    {16, 5, "The purpose of TORIX is to obtain a cube with planes"},
    {16, 6, "of the same color by rotating selected squares in"},
    {16, 7, "horizontal, vertical or lateral direction. First of"},
    {16, 8, "all, choose ROTATE to jumble up the cube. Now move"},
    {16, 9, "the mouse cursor to a square, press the mouse button"},
    {16, 10, "and hold it down. Move the cursor in the desired"},
    {16, 11, "direction and release the button."},
    {13, 13, "RESET:"},
    {16, 14, "The cube will be set in its initial position. Choose"},
    {16, 15, "this item whenever you want to restart a new attempt."},
    {13, 17, "ROTATE:"},
    {16, 18, "The squares will jumble up automatically. You may"},
    {16, 19, "change the number of rotations in the SETUP menu."},
    {0, 0, nullptr},
};

// The ranges quoted here are the ones header_read clamps to and MSETUP's arrows stop at, and fifty
// is the journal's length, so they must change together.
const text_line page2[] = {
    {13, 4, "SETUP:"},
    {16, 5, "} Dimensions"},
    {19, 6, "Select number of squares in lenght (2 to 5),"},
    {19, 7, "height (1 to 5) and depth (1 to 5)."},
    {16, 8, "} Rotations"},
    {19, 9, "Select number of rotations (10 to 200) whenever"},
    {19, 10, "the cube will jumble up by choosing ROTATE."},
    {16, 11, "} Colors"},
    {19, 12, "Change the current colors of the squares. Mind"},
    {19, 13, "that the cube must contain six various colors."},
    {19, 14, "Use STANDARD to reset predefined colors of TORIX."},
    {13, 16, "UNDO:"},
    {16, 17, "The last rotation will be canceled. You may take"},
    {16, 18, "back up to fifty rotations!"},
    {0, 0, nullptr},
};

const text_line page3[] = {
    {13, 4, "LOAD:"},
    {16, 5, "Load a saved cube (and its colors) in the current"},
    {16, 6, "dimensions from disk."},
    {13, 8, "SAVE:"},
    {16, 9, "Save the current cube (and its colors) on disk."},
    {16, 10, "Mind that a previous saved cube will be overwritten."},
    {13, 12, "QUIT:"},
    {16, 13, "Exit TORIX and return to DOS. Mind that the number"},
    {16, 14, "of rotations and the dimensions will be saved on"},
    {16, 15, "disk."},
    {0, 0, nullptr},
};

// The buttons of a page, all in row 22, and the page each one leads to
// (0 closes the window).
struct page_button {
  int16_t left, right;
  // Address of a caption variable such as MN, not its text: the variable is read when the button
  // is drawn.
  const char* const* text;
  int16_t goes_to;
};

struct help_page {
  const text_line* lines;
  int16_t anz;
  page_button buttons[3];
};

// Page n is pages[n - 1]. The first anz buttons count and the rest is filler; their order must
// match the 1-based number WO_BUTTON returns.
const help_page pages[3] = {
    {page1, 2, {{31, 36, &MN, 2}, {43, 50, &MC, 0}, {0, 0, nullptr, 0}}},
    {page2, 3, {{27, 32, &MN, 3}, {35, 44, &MP, 1}, {47, 54, &MC, 0}}},
    {page3, 2, {{30, 39, &MP, 2}, {44, 51, &MC, 0}, {0, 0, nullptr, 0}}},
};

}  // namespace

void MHELP() {
  int16_t seite = 1;
  MAUSOFF();
  PCOPY(3, 23, 1);
  QUICKFENSTER(11, 3, 70, 23, 6);
  while (seite != 0) {
    const help_page& b = pages[seite - 1];
    // Wipes the previous page. Text must end by column 68 or remains would stay: page 1 has a line
    // of 53 characters from column 16 that ends just there.
    ASSFENSTER(13, 3, 68, 23, 6);
    for (const text_line* z = b.lines; z->text != nullptr; z++)
      DISPLAY(z->x, z->y, z->text, z->x == 13 ? 15 : 14);
    INIT_BUTTON(b.anz);
    for (int16_t i = 0; i < b.anz; i++)
      BUTTON(b.buttons[i].left, 22, b.buttons[i].right, *b.buttons[i].text);
    int16_t erg = WO_BUTTON(b.anz);
    // Only page 2 has three buttons. The setup dialog with its 27 makes this call too, while
    // YES_NO with two does not.
    if (b.anz >= 3) REL_BUTTON();
    // On page 2, button 2 (Previous) gives buttons[1].goes_to = 1, so pages[0] is drawn next;
    // Cancel gives 0 and ends the loop.
    seite = b.buttons[erg - 1].goes_to;
  }
  // Must name the same rows as the PCOPY that saved them before the window was drawn.
  PCOPY(3, 23, 0);
  MAUSON();
}
