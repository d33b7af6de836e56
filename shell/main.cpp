// MAIN: start-up checks, the polling loop, the quit sequence.
#include "menu/menu.h"
#include "mouse/mouse.h"
#include "platform/platform.h"
#include "shell/torix.h"
#include "video/video.h"

namespace {

int16_t qu = 0;

bool in_panel() { return G_MX > 350 && G_MX < 601 && G_MY > 26 && G_MY < 127; }

void command(int16_t n) {
  switch (n) {
    case 1: MHELP(); break;
    case 2:
      MSETUP();
      MAUSON();
      drag_forget();
      break;
    case 3:
      if (MLOAD() != 0) {
        DRAWCUBE();
        MAUSON();
        DIS_COUNT();
        drag_forget();
      }
      break;
    case 4:
      if (MRESET() != 0) {
        INITCOLOR();
        MAUSOFF();
        DRAWCUBE();
        MAUSON();
        DIR_INIT();
      }
      break;
    case 5: MABOUT(); break;
    case 6: MSAVE(); break;
    case 7: MROTATE(); break;
    case 8: DIR_BACK(); break;
    case 9: qu = MQUIT() == 1 ? 1 : 0; break;
    default: break;
  }
}

void close_request() { quit_sequence(); }

}  // namespace

void MAIN() {
  qu = 0;
  if (CHECK_MAUS() == 0) ENDE("Mouse and/or mousedriver not installed.");
  if (header_read() == 0) ENDE("Can't open file TORIX.SAV");
  LOADFONT();
  if (CHECK_EGA() == 0) ENDE("TORIX reqires an EGA-Colormonitor");
  pf_set_disk_error_handler(HANDLER);
  SETVIDEO(0x10);
  SHOWPCY();
  V_INT(1);
  pf_set_close_handler(close_request);
  CALC();
  MAUSCURSORSETZEN(360, 184);
  MAUSGRENZEN();
  MINTRO();
  drag_forget();

  while (qu == 0) {
    drag_end();
    while (MAUSPRESSED() == 1) {
      if (in_panel()) {
        command(TABLET());
      } else {
        drag_square(WHERE_IS());
      }
    }
  }
  quit_sequence();
}

int16_t (*congratulate)() = MCONGR;

void drag_forget() {
  RW1.f = -1;
  RW2.f = -1;
}

void drag_end() {
  if (RW1.f != -1) {
    ENLIGHT(RW2.f, RW2.x, RW2.y, 0);
    drag_forget();
  }
}

void drag_square(int16_t w) {
  if (w == 0) {
    drag_end();
  } else if (w == 2) {
    if (RW1.f != -1) ENLIGHT(RW1.f, RW1.x, RW1.y, 0);
    ENLIGHT(RW2.f, RW2.x, RW2.y, 15);
    if (RW1.f != -1) {
      SCHIEBE();
      if (CONGR() == 1) {
        ENLIGHT(RW2.f, RW2.x, RW2.y, 0);
        if (congratulate() == 1) {
          drag_forget();
          DIR_INIT();
        }
      }
    }
    RW1 = RW2;
  }
}

void quit_sequence() {
  MAUSOFF();
  SETVIDEO(3);
  V_INT(0);
  if (header_write() == 0) ENDE("Can't open file TORIX.SAV");
  pf_print("So long...\n\r");
  while (pf_key_waiting()) pf_key_read();
  pf_exit(0);
}
