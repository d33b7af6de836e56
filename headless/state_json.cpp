// The `state FILE` dump: every game global under its own name, plus the
// driver's show counter, the beeps and the mouse reads so far, as one JSON
// object.
#include <cstdio>
#include <string>

#include "menu/menu.h"
#include "mouse/mouse.h"
#include "platform/script/script.h"
#include "headless/state_json.h"
#include "shell/torix.h"

namespace {

// Builds the JSON text in s in call order: script_write_state starts the object by making an Out,
// adds one member per call, appends the closing brace and only then opens the file. Names go in
// unescaped, so they must be plain.
struct Out {
  std::string s = "{";
  void key(const char* k) {
    // A length of 1 is the opening brace alone, so the first member gets no comma.
    if (s.size() > 1) s += ",\n ";
    s += '"';
    s += k;
    s += "\": ";
  }
  void num(const char* k, long v) {
    key(k);
    s += std::to_string(v);
  }
  template <typename T>
  void list(const char* k, const T* v, int n) {
    key(k);
    s += '[';
    for (int i = 0; i < n; ++i) {
      if (i) s += ", ";
      s += std::to_string(static_cast<long>(v[i]));
    }
    s += ']';
  }
  void rw(const char* k, const t_rw& r) {
    key(k);
    s += "{\"f\": " + std::to_string(r.f) + ", \"x\": " + std::to_string(r.x) +
         ", \"y\": " + std::to_string(r.y) + "}";
  }
};

}  // namespace

bool script_write_state(const char* path) {
  Out o;
  o.num("LAENGE", LAENGE);
  o.num("HOEHE", HOEHE);
  o.num("TIEFE", TIEFE);
  o.num("G_NR", G_NR);
  o.list("G_CU", G_CU, 150);
  o.list("MY_F", MY_F, 6);
  o.list("ST_F", ST_F, 6);
  o.num("G_A", G_A);
  o.num("G_B", G_B);
  o.num("G_C", G_C);
  o.list("KO", KO, 72);
  o.list("KS", KS, 10);
  o.rw("RW1", RW1);
  o.rw("RW2", RW2);
  o.num("G_MX", G_MX);
  o.num("G_MY", G_MY);
  o.num("COUNT", COUNT);
  o.num("PTR_L", PTR_L);
  // Entries 1..PTR_L are live; a full journal shifts its oldest entry into LISTE[0].
  o.list("LISTE", LISTE, 51);
  // Written as byte values: a COUNT of 7 formatted by DIS_COUNT gives 32, 32, 32, 32, 55, 0.
  o.list("ZAHL", reinterpret_cast<const unsigned char*>(ZAHL), 6);
  o.num("G_ERR", G_ERR);
  o.num("pointer", script_pointer());
  o.num("beeps", script_beeps());
  o.num("reads", script_reads());
  o.s += "}\n";
  std::FILE* f = std::fopen(path, "w");
  if (!f) return false;
  size_t n = std::fwrite(o.s.data(), 1, o.s.size(), f);
  // fclose runs first, so the file is closed even after a short write, and an error in flushing
  // buffered bytes still counts.
  return std::fclose(f) == 0 && n == o.s.size();
}
