// Development only: weak stand-ins for procedures that are still being
// written, so that the programs link meanwhile. Each real definition
// replaces its stand-in; this file goes once all of them exist.
#include "ega640/ega640.h"
#include "menu/menu.h"
#include "mouse/mouse.h"
#include "shell/torix.h"
#include "video/video.h"

#define WEAK __attribute__((weak))

WEAK uint8_t* FONT_PTR = nullptr;
WEAK void SETPOINT(int16_t, int16_t, int16_t) {}
WEAK void HLINE(int16_t, int16_t, int16_t, int16_t) {}
WEAK void VLINE(int16_t, int16_t, int16_t, int16_t) {}
WEAK void ASSFENSTER(int16_t, int16_t, int16_t, int16_t, int16_t) {}
WEAK void DISPLAY(int16_t, int16_t, const char*, int16_t) {}
WEAK void DRAWPCY(const uint8_t*, uint16_t) {}

WEAK int16_t CHECK_EGA() { return 1; }
WEAK void SETVIDEO(uint8_t) {}
WEAK void BOX(int16_t, int16_t, int16_t, int16_t, int16_t) {}
WEAK void SLINE(int16_t, int16_t, int16_t, int16_t, int16_t) {}
WEAK void RAHMEN(int16_t, int16_t, int16_t, int16_t, int16_t) {}
WEAK void QUICKFENSTER(int16_t, int16_t, int16_t, int16_t, int16_t) {}
WEAK void SRAHMEN(int16_t, int16_t, int16_t) {}
WEAK void DRAHMEN(int16_t, int16_t, int16_t) {}
WEAK void PCOPY(int16_t, int16_t, int16_t) {}
WEAK void LOADFONT() {}
WEAK void SHOWPCY() {}
WEAK void DRAWSQUARE(int16_t, int16_t, int16_t) {}
WEAK void DRAWCUBE() {}
WEAK void ENLIGHT(int16_t, int16_t, int16_t, int16_t) {}
WEAK int16_t* BUT = nullptr;
WEAK int16_t* HBUT = nullptr;
WEAK void INIT_BUTTON(int16_t) {}
WEAK void BUTTON(int16_t, int16_t, int16_t, const char*) {}
WEAK int16_t WO_BUTTON(int16_t) { return 1; }
WEAK void REL_BUTTON() {}

WEAK int16_t G_MX = 0;
WEAK int16_t G_MY = 0;
WEAK int16_t CHECK_MAUS() { return 1; }
WEAK void MAUSON() {}
WEAK void MAUSOFF() {}
WEAK int16_t MAUSPRESSED() { return 0; }
WEAK void MAUSCURSORSETZEN(int16_t, int16_t) {}
WEAK void MAUSGRENZEN() {}
WEAK int16_t INFELD(int16_t, int16_t, int16_t) { return 0; }
WEAK int16_t TABLET() { return 0; }

WEAK uint16_t COUNT = 0;
WEAK uint8_t PTR_L = 0;
WEAK uint8_t LISTE[51] = {};
WEAK char ZAHL[6] = {};
WEAK int16_t G_ERR = 0;
WEAK void INITCOLOR() {}
WEAK void DIR_FORW(int16_t, int16_t, int16_t) {}
WEAK void DIR_BACK() {}
WEAK void DIS_COUNT() {}
WEAK void DIR_INIT() {}
WEAK int16_t POSITION() { return 0; }
WEAK int16_t HEADER_READ() { return 1; }
WEAK int16_t HEADER_WRITE() { return 1; }
WEAK void SLOT_READ(int16_t) {}
WEAK void SLOT_WRITE(int16_t) {}
WEAK const char* MA = "";
WEAK const char* MO = "";
WEAK const char* MC = "";
WEAK const char* ML = "";
WEAK const char* MG = "";
WEAK const char* MN = "";
WEAK const char* MP = "";
WEAK void YES(int16_t, int16_t, int16_t) {}
WEAK int16_t YES_NO() { return 0; }
WEAK void DISZAHL(int16_t, int16_t, int16_t, int16_t, int16_t) {}
WEAK void MINTRO() {}
WEAK int16_t MCONGR() { return 0; }
WEAK void MABOUT() {}
WEAK int16_t MRESET() { return 0; }
WEAK int16_t MQUIT() { return 1; }
WEAK void MROTATE() {}
WEAK void MHELP() {}
WEAK void MSETUP() {}
WEAK void ARROW(int16_t, int16_t) {}
WEAK int16_t MLOAD() { return 0; }
WEAK void MSAVE() {}
WEAK void MFEHLER(int16_t) {}
WEAK void ZUFALL_SEED(uint16_t) {}
WEAK int16_t ZUFALL() { return 0; }
