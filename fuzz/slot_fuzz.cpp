// A cube slot as the Load command reads it. The input's first 8 bytes are
// the settings header and the rest is the slot of the dimensions that header
// gives: the target writes the header, zeros up to the slot's place, and the
// slot bytes (a short input ends the file inside the slot or before it).
// The header read and the layout, then Load with its confirmation clicked,
// the main loop's redraw after it, a run of Undos and a last redraw.
#include <algorithm>
#include <cstring>

#include "fuzz/harness.h"
#include "menu/menu.h"
#include "mouse/mouse.h"
#include "platform/script/script.h"
#include "shell/torix.h"
#include "support/game_state.h"
#include "video/video.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_enter_workdir();
  fuzz_fresh_game();
  fuzz_any_font();

  const size_t head = std::min<size_t>(size, 8);
  fuzz_write_file("torix.sav", data, head);
  FUZZ_CHECK(header_read() == 1);
  CALC();
  MAUSON();  // as after the welcome box
  const size_t at = static_cast<size_t>(POSITION());
  Bytes file(data, data + head);
  size_t slot_bytes = 0;
  if (size > 8) {
    file.resize(at, 0);
    file.insert(file.end(), data + 8, data + size);
    slot_bytes = std::min<size_t>(size - 8, 210);
  }
  fuzz_write_file("torix.sav", file);

  // Every byte that the file holds replaces its byte of the five fields;
  // the rest keep what they had.
  Bytes want = slot_of_globals();
  std::copy(data + 8, data + 8 + slot_bytes, want.begin());
  const uint8_t ptr_in_file = want[150];

  fuzz_click_cell(34, 14);  // OK of the confirmation box
  FUZZ_CHECK(MLOAD() == 1);
  FUZZ_CHECK(G_ERR == 0);
  FUZZ_CHECK(script_pointer() == -1);
  DRAWCUBE();
  MAUSON();
  DIS_COUNT();

  Bytes got = slot_of_globals();
  FUZZ_CHECK(PTR_L <= 50);
  if (ptr_in_file <= 50) FUZZ_CHECK(PTR_L == ptr_in_file);
  got[150] = want[150];
  FUZZ_CHECK(got == want);

  // Undo never changes how many squares of each colour the cuboid has and
  // never touches a byte outside it; each one takes one rotation back and
  // counts down, or is refused with a beep and changes nothing.
  const ColourCount colours = fuzz_colours();
  Bytes outside;
  for (int i = 0; i < 150; ++i)
    if (!fuzz_on_cuboid(i / 25, i % 25 / 5, i % 5)) outside.push_back(G_CU[i]);
  const int undos = std::min<int>(PTR_L, 12) + 1;
  for (int i = 0; i < undos; ++i) {
    const Bytes before(G_CU, G_CU + 150);
    const uint16_t count = COUNT;
    const uint8_t entries = PTR_L;
    const long beeps = script_beeps();
    DIR_BACK();
    FUZZ_CHECK(script_pointer() == 0);
    if (script_beeps() != beeps) {
      FUZZ_CHECK(script_beeps() == beeps + 1);
      FUZZ_CHECK(Bytes(G_CU, G_CU + 150) == before);
      FUZZ_CHECK(COUNT == count && PTR_L == entries);
    } else {
      FUZZ_CHECK(entries > 0 && PTR_L == entries - 1);
      FUZZ_CHECK(COUNT == static_cast<uint16_t>(count - 1));
    }
  }
  FUZZ_CHECK(fuzz_colours() == colours);
  Bytes outside_after;
  for (int i = 0; i < 150; ++i)
    if (!fuzz_on_cuboid(i / 25, i % 25 / 5, i % 5)) outside_after.push_back(G_CU[i]);
  FUZZ_CHECK(outside_after == outside);

  MAUSOFF();
  DRAWCUBE();
  MAUSON();
  DIS_COUNT();
  return 0;
}
