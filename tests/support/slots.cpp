#include "support/slots.h"

#include <algorithm>

#include "menu/menu.h"

Bytes slot_image(const State& s) {
  Bytes b;
  for (long v : s.at("G_CU")) b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(s.at("PTR_L").at(0)));
  for (long v : s.at("LISTE")) b.push_back(static_cast<uint8_t>(v));
  long count = s.at("COUNT").at(0);
  b.push_back(static_cast<uint8_t>(count & 0xFF));
  b.push_back(static_cast<uint8_t>(count >> 8));
  for (long v : s.at("MY_F")) b.push_back(static_cast<uint8_t>(v));
  return b;
}

Bytes stored_cube() {
  Bytes b(SLOT_SIZE, 0);
  const uint8_t st[6] = {12, 9, 14, 5, 2, 6};
  for (int i = 0; i < 150; ++i) b[i] = st[(i / 25 + 1) % 6];
  b[202] = 7;
  for (int i = 0; i < 6; ++i) b[204 + i] = st[i];
  return b;
}

Bytes full_file() {
  Bytes b(FULL_FILE_SIZE);
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 7 + 3);
  std::copy(HEADER_333.begin(), HEADER_333.end(), b.begin());
  const Bytes c = stored_cube();
  std::copy(c.begin(), c.end(), b.begin() + SLOT_333);
  return b;
}
