// The cube file "torix.sav": the settings header and the cube slots.
#include <cstring>

#include "menu/menu.h"
#include "platform/platform.h"
#include "shell/torix.h"

int16_t G_ERR = 0;

namespace {

int16_t clamp16(int16_t v, int16_t lo, int16_t hi) { return v < lo ? lo : v > hi ? hi : v; }

void put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>(v >> 8);
}

uint16_t get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// LAENGE, HOEHE, TIEFE, G_NR as the header holds them.
void header_image(uint8_t* b) {
  put16(b, static_cast<uint16_t>(LAENGE));
  put16(b + 2, static_cast<uint16_t>(HOEHE));
  put16(b + 4, static_cast<uint16_t>(TIEFE));
  put16(b + 6, static_cast<uint16_t>(G_NR));
}

// The five fields of a slot in file order: G_CU, PTR_L, LISTE, COUNT, MY_F.
void slot_image(uint8_t* b) {
  std::memcpy(b, G_CU, 150);
  b[150] = PTR_L;
  std::memcpy(b + 151, LISTE, 51);
  put16(b + 202, COUNT);
  std::memcpy(b + 204, MY_F, 6);
}

void slot_apply(const uint8_t* b) {
  std::memcpy(G_CU, b, 150);
  PTR_L = b[150];
  std::memcpy(LISTE, b + 151, 51);
  COUNT = get16(b + 202);
  std::memcpy(MY_F, b + 204, 6);
}

}  // namespace

// Slot (LAENGE - 2) * 25 + (HOEHE - 1) * 5 + (TIEFE - 1) begins after the
// header: the first one, of 2 x 1 x 1, at HEADER_SIZE.
int16_t POSITION() {
  const int16_t first = 2 * 25 + 1 * 5 + 1;
  return static_cast<int16_t>((LAENGE * 25 + HOEHE * 5 + TIEFE) * SLOT_SIZE -
                              (first * SLOT_SIZE - HEADER_SIZE));
}

int16_t header_read() {
  int16_t h = pf_open(SAV_NAME, PF_READ_ONLY);
  if (h == -1) return 0;
  uint8_t b[HEADER_SIZE];
  header_image(b);
  for (int i = 0; i < HEADER_SIZE; i += 2) pf_read(h, b + i, 2);
  pf_close(h);
  // Values outside their ranges would send every index computation off its
  // arrays, so they are brought into range here, once.
  LAENGE = clamp16(static_cast<int16_t>(get16(b)), 2, 5);
  HOEHE = clamp16(static_cast<int16_t>(get16(b + 2)), 1, 5);
  TIEFE = clamp16(static_cast<int16_t>(get16(b + 4)), 1, 5);
  G_NR = clamp16(static_cast<int16_t>(get16(b + 6)), 10, 200);
  return 1;
}

// One write of the 8 bytes, then a flush. A write that fails or falls
// short, or a failed flush or close, counts as a failed open: the caller
// ends the program with its message, and the platform has put the old
// header back, so the file never holds half of each.
int16_t header_write() {
  int16_t h = pf_open(SAV_NAME, PF_WRITE_ONLY);
  if (h == -1) return 0;
  uint8_t b[HEADER_SIZE];
  header_image(b);
  bool written = pf_write(h, b, HEADER_SIZE) == HEADER_SIZE && pf_flush(h) == 0;
  if (pf_close(h) != 0) written = false;
  return written ? 1 : 0;
}

// Reads the slot into a buffer holding the current values; only a read that
// met no device error is applied, so a failing disk leaves the cube alone.
// A read that meets the end of the file applies the bytes it got.
void slot_read(int16_t h) {
  uint8_t b[SLOT_SIZE];
  slot_image(b);
  if (pf_seek(h, POSITION()) == -1 || G_ERR != 0) return;
  int16_t got = pf_read(h, b, SLOT_SIZE);
  if (got < 0 || G_ERR != 0) return;
  slot_apply(b);
  if (PTR_L > 50) PTR_L = 50;  // the journal never reaches past LISTE[50]
}

// One write of the whole slot, then a flush, so that no crash leaves half a slot.
void slot_write(int16_t h) {
  uint8_t b[SLOT_SIZE];
  slot_image(b);
  if (pf_seek(h, POSITION()) == -1 || G_ERR != 0) return;
  if (pf_write(h, b, SLOT_SIZE) != SLOT_SIZE) return;
  pf_flush(h);
}
