// ENDE: the fatal stop, and the small services of the shell.
#include "menu/menu.h"
#include "platform/platform.h"
#include "shell/torix.h"
#include "video/video.h"

void ENDE(const char* s) {
  SETVIDEO(3);
  pf_clear_text();
  pf_print(s);
  pf_print("\n\a");
  while (pf_key_waiting()) pf_key_read();
  pf_exit(1);
}

// Ctrl-Break, Ctrl-C and Print-Screen do nothing while the game runs.
void V_INT(int16_t par) {
  if (par != 0)
    pf_break_silence();
  else
    pf_break_restore();
}

// Called inside a failing file operation: only records the code.
void HANDLER(uint16_t errval, uint16_t ax, uint16_t bp, uint16_t si) {
  (void)ax;
  (void)bp;
  (void)si;
  uint8_t code = static_cast<uint8_t>(errval & 0xFF);
  G_ERR = code == 0 ? 1 : code == 2 ? 2 : 3;
}

void TON() {
  pf_sound(300);
  pf_delay(25);
  pf_nosound();
}
