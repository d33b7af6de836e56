#include "platform/machine/window_settings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/machine/layout.h"

namespace machine {
namespace {

enum Key { WIDTH, HEIGHT, FULLSCREEN, MAXIMISED, X, Y, MUTE, KEYS, UNKNOWN = KEYS };
const char* const KEY_NAMES[KEYS] = {"width", "height", "fullscreen", "maximised", "x", "y", "mute"};

bool blank(char c) { return c == ' ' || c == '\t'; }

// One line without its end: "KEY NUMBER" with blanks around, else false.
// The number has at most six digits and an optional minus.
bool parse_line(const char* p, const char* end, Key* key, long* value) {
  while (p < end && blank(*p)) ++p;
  const char* name = p;
  while (p < end && ((*p >= 'a' && *p <= 'z') || *p == '_')) ++p;
  size_t name_len = static_cast<size_t>(p - name);
  if (name_len == 0 || p == end || !blank(*p)) return false;
  while (p < end && blank(*p)) ++p;
  bool minus = p < end && *p == '-';
  if (minus) ++p;
  long v = 0;
  int digits = 0;
  for (; p < end && *p >= '0' && *p <= '9'; ++p, ++digits)
    if (digits < 6) v = v * 10 + (*p - '0');
  while (p < end && blank(*p)) ++p;
  if (digits == 0 || digits > 6 || p != end) return false;
  *value = minus ? -v : v;
  *key = UNKNOWN;
  for (int k = 0; k < KEYS; ++k)
    if (std::strlen(KEY_NAMES[k]) == name_len && std::memcmp(KEY_NAMES[k], name, name_len) == 0)
      *key = static_cast<Key>(k);
  return true;
}

bool in(long v, long lo, long hi) { return v >= lo && v <= hi; }

}  // namespace

bool parse_window_settings(const char* text, size_t len, WindowSettings* s) {
  if (len > WINDOW_SETTINGS_MAX) return false;
  const char* p = text;
  const char* end = text + len;
  if (len >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) p += 3;
  long values[KEYS] = {};
  bool seen[KEYS] = {};
  while (p < end) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char* line_end = nl ? nl : end;
    const char* next = nl ? nl + 1 : end;
    if (line_end > p && line_end[-1] == '\r') --line_end;
    const char* first = p;
    while (first < line_end && blank(*first)) ++first;
    if (first < line_end && *first != '#') {
      Key key;
      long value = 0;
      if (!parse_line(p, line_end, &key, &value)) return false;
      if (key != UNKNOWN) {
        if (seen[key]) return false;
        seen[key] = true;
        values[key] = value;
      }
    }
    p = next;
  }
  if (!seen[WIDTH] || !seen[HEIGHT] || !in(values[WIDTH], view::MIN_WINDOW_W, 16384) ||
      !in(values[HEIGHT], view::MIN_WINDOW_H, 16384))
    return false;
  if (!in(values[FULLSCREEN], 0, 1) || !in(values[MAXIMISED], 0, 1) || !in(values[MUTE], 0, 1) ||
      seen[X] != seen[Y] || !in(values[X], -100000, 100000) || !in(values[Y], -100000, 100000))
    return false;
  WindowSettings got;
  got.w = static_cast<int>(values[WIDTH]);
  got.h = static_cast<int>(values[HEIGHT]);
  got.fullscreen = values[FULLSCREEN] == 1;
  got.maximised = values[MAXIMISED] == 1;
  got.placed = seen[X];
  got.x = static_cast<int>(values[X]);
  got.y = static_cast<int>(values[Y]);
  got.mute = values[MUTE] == 1;
  *s = got;
  return true;
}

std::string window_settings_text(const WindowSettings& s) {
  char t[200];
  int n = std::snprintf(t, sizeof t, "# TORIX's window at the end of the last game\nwidth %d\nheight %d\nfullscreen %d\n",
                        s.w, s.h, s.fullscreen ? 1 : 0);
  if (s.maximised) n += std::snprintf(t + n, sizeof t - n, "maximised 1\n");
  if (s.placed) n += std::snprintf(t + n, sizeof t - n, "x %d\ny %d\n", s.x, s.y);
  if (s.mute) n += std::snprintf(t + n, sizeof t - n, "mute 1\n");
  return std::string(t, static_cast<size_t>(n));
}

void first_window_size(const WindowSettings* remembered, int area_w, int area_h, int fit_w, int fit_h,
                       int* w, int* h) {
  if (!remembered) {
    int n = 20;
    if (area_w > 0 && area_h > 0) n = std::max(20, std::min(area_w * 9 / 10 / 32, area_h * 9 / 10 / 24));
    *w = 32 * n;
    *h = 24 * n;
    return;
  }
  *w = remembered->w;
  *h = remembered->h;
  bool known = fit_w > 0 && fit_h > 0;
  if ((known && (*w > fit_w || *h > fit_h)) || !view::is_4_3(*w, *h)) {
    Rect f = view::fit_4_3(known ? std::min(*w, fit_w) : *w, known ? std::min(*h, fit_h) : *h);
    *w = std::max<int>(f.w, view::MIN_WINDOW_W);
    *h = std::max<int>(f.h, view::MIN_WINDOW_H);
  }
}

}  // namespace machine
