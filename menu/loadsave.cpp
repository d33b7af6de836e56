// The Load and Save commands and the error box of the cube file.
#include "ega640/ega640.h"
#include "menu/menu.h"
#include "mouse/mouse.h"
#include "platform/platform.h"
#include "shell/torix.h"
#include "video/video.h"

namespace {

// The wait box over rows 11..15; the strip beneath it is saved first so that
// the error box's OK can put it back.
void wait_box(const char* text) {
  MAUSOFF();
  PCOPY(11, 15, 1);
  QUICKFENSTER(26, 11, 55, 15, 7);
  DISPLAY(28, 13, text, 15);
}

// Opens the cube file; a failed open that the disk-error handler did not
// explain is reported as code 3. Returns the handle, or -1 with G_ERR set.
int16_t open_sav(int16_t access) {
  int16_t h = pf_open(SAV_NAME, access);
  if (h == -1 && G_ERR == 0) G_ERR = 3;
  if (G_ERR != 0 && h != -1) {
    pf_close(h);
    h = -1;
  }
  return h;
}

}  // namespace

// Returns 1 with the pointer hidden once the slot has been read (the caller
// redraws and shows the pointer), 0 after Cancel or an error box.
int16_t MLOAD() {
  MAUSOFF();
  PCOPY(11, 15, 1);
  QUICKFENSTER(21, 11, 60, 15, 3);
  DISPLAY(23, 12, MA, 14);
  DISPLAY(39, 12, "load cube from disk?", 14);
  if (YES_NO() == 0) return 0;

  wait_box("Loading now, please wait...");
  int16_t h = open_sav(PF_READ_ONLY);
  if (h == -1) {
    MFEHLER(G_ERR);
    return 0;
  }
  slot_read(h);
  if (G_ERR != 0) {
    // The read failed: slot_read left the cube as it was.
    pf_close(h);
    MFEHLER(G_ERR);
    return 0;
  }
  pf_close(h);
  PCOPY(11, 15, 0);
  if (G_ERR != 0) {
    // The slot arrived whole and is in place; only the close met a device
    // error. It is shown now, and the pointer hidden again for the caller.
    MFEHLER(G_ERR);
    MAUSOFF();
  }
  return 1;
}

void MSAVE() {
  wait_box("Saving now, please wait...");
  int16_t h = open_sav(PF_WRITE_ONLY);
  if (h == -1) {
    MFEHLER(G_ERR);
    return;
  }
  slot_write(h);
  pf_close(h);
  if (G_ERR != 0) {
    MFEHLER(G_ERR);
    MAUSOFF();  // the box showed the pointer; the show below balances this
  }
  PCOPY(11, 15, 0);
  MAUSON();
}

// The red error box over the wait box. The caller saved rows 11..15 before
// its wait box; OK restores them and shows the pointer.
void MFEHLER(int16_t par) {
  QUICKFENSTER(26, 11, 55, 15, 4);
  switch (par) {
    case 1: DISPLAY(29, 12, "Disk is write-proteced.", 14); break;
    case 2: DISPLAY(31, 12, "Drive is not ready.", 14); break;
    case 3: DISPLAY(28, 12, "Can't open file TORIX.SAV", 14); break;
    default: break;
  }
  TON();
  YES(14, 11, 15);
  G_ERR = 0;
}
