#include "support/game_state.h"

#include <cstring>

#include "menu/menu.h"
#include "shell/torix.h"

void reset_game_globals() {
  LAENGE = HOEHE = TIEFE = G_NR = 0;
  std::memset(G_CU, 0, sizeof G_CU);
  std::memcpy(MY_F, ST_F, sizeof MY_F);
  COUNT = 0;
  PTR_L = 0;
  std::memset(LISTE, 0, sizeof LISTE);
  G_ERR = 0;
  drag_forget();
  congratulate = MCONGR;
}

std::vector<uint8_t> slot_of_globals() {
  std::vector<uint8_t> b(G_CU, G_CU + 150);
  b.push_back(PTR_L);
  b.insert(b.end(), LISTE, LISTE + 51);
  b.push_back(static_cast<uint8_t>(COUNT & 0xFF));
  b.push_back(static_cast<uint8_t>(COUNT >> 8));
  b.insert(b.end(), MY_F, MY_F + 6);
  return b;
}
