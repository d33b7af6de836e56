// Makes the desktop icon from the game's own screen: the front view of a
// screen dump (224,000 colour indices), shown at the EGA's pixel aspect,
// centred on a transparent square PNG. An output name ending in .h gets the
// same pixels as a C++ header instead, for the window's icon, and one
// ending in .ico a Windows icon with the picture at 16, 24, 32, 48, 64 and
// SIZE pixels.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/palette.h"

namespace {

// The front view's area of the screen; its black background becomes clear.
const int LEFT = 20, TOP = 10, RIGHT = 308, BOTTOM = 192;
const double ASPECT = 1.37;  // an EGA pixel is this much taller than wide

// The icon's pixels at size x size, RGBA, row by row from the top.
std::vector<unsigned char> render(const std::vector<unsigned char>& screen, int size) {
  const double w = RIGHT - LEFT + 1, h = (BOTTOM - TOP + 1) * ASPECT;
  const double scale = size / (w > h ? w : h);
  const int ox = static_cast<int>((size - w * scale) / 2), oy = static_cast<int>((size - h * scale) / 2);
  std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4, 0);
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++) {
      int sx = LEFT + static_cast<int>((x - ox) / scale);
      int sy = TOP + static_cast<int>((y - oy) / scale / ASPECT);
      if (x < ox || y < oy || sx > RIGHT || sy > BOTTOM) continue;
      unsigned char c = screen[static_cast<size_t>(sy) * 640 + sx] & 15;
      if (c == 0) continue;
      unsigned char* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = pf_ega_red(c);
      p[1] = pf_ega_green(c);
      p[2] = pf_ega_blue(c);
      p[3] = 255;
    }
  return rgba;
}

void put16(std::string& b, unsigned v) {
  b += static_cast<char>(v & 255);
  b += static_cast<char>((v >> 8) & 255);
}
void put32(std::string& b, unsigned v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

int write_png(std::FILE* out, const std::vector<unsigned char>& rgba, int size, const char* name) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    std::fprintf(stderr, "mkicon: cannot write %s\n", name);
    return 1;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < size; y++) png_write_row(png, &rgba[static_cast<size_t>(y) * size * 4]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return std::fclose(out) == 0 ? 0 : 1;
}

// A Windows icon file: a directory of entries, each a 32-bit bitmap with its
// alpha (bottom row first, blue green red alpha) and an empty AND mask, the
// 256-pixel one as a PNG.
std::string ico(const std::vector<unsigned char>& screen, int largest) {
  std::vector<int> sizes;
  for (int s : {16, 24, 32, 48, 64})
    if (s < largest) sizes.push_back(s);
  sizes.push_back(largest);
  std::vector<std::string> images;
  for (int size : sizes) {
    std::vector<unsigned char> rgba = render(screen, size);
    if (size >= 256) {
      char* mem = nullptr;
      size_t len = 0;
      std::FILE* f = open_memstream(&mem, &len);
      if (!f || write_png(f, rgba, size, "the icon's PNG") != 0) std::exit(1);
      images.emplace_back(mem, len);
      std::free(mem);
      continue;
    }
    std::string b;
    put32(b, 40);
    put32(b, static_cast<unsigned>(size));
    put32(b, static_cast<unsigned>(size) * 2);  // the colours, then the mask
    put16(b, 1);
    put16(b, 32);
    for (int i = 0; i < 6; i++) put32(b, 0);
    for (int y = size - 1; y >= 0; y--)
      for (int x = 0; x < size; x++) {
        const unsigned char* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
        b += static_cast<char>(p[2]);
        b += static_cast<char>(p[1]);
        b += static_cast<char>(p[0]);
        b += static_cast<char>(p[3]);
      }
    b.append(static_cast<size_t>((size + 31) / 32 * 4) * size, '\0');
    images.push_back(b);
  }
  std::string out;
  put16(out, 0);
  put16(out, 1);
  put16(out, static_cast<unsigned>(sizes.size()));
  unsigned at = 6 + 16 * static_cast<unsigned>(sizes.size());
  for (size_t i = 0; i < sizes.size(); i++) {
    out += static_cast<char>(sizes[i] >= 256 ? 0 : sizes[i]);
    out += static_cast<char>(sizes[i] >= 256 ? 0 : sizes[i]);
    out += '\0';
    out += '\0';
    put16(out, 1);
    put16(out, 32);
    put32(out, static_cast<unsigned>(images[i].size()));
    put32(out, at);
    at += static_cast<unsigned>(images[i].size());
  }
  for (const std::string& b : images) out += b;
  return out;
}

bool ends_with(const std::string& s, const char* tail) {
  std::string t(tail);
  return s.size() > t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: mkicon SCREEN.bin SIZE OUT.png\n");
    return 2;
  }
  std::vector<unsigned char> screen(640 * 350);
  std::FILE* in = std::fopen(argv[1], "rb");
  if (!in || std::fread(screen.data(), 1, screen.size(), in) != screen.size()) {
    std::fprintf(stderr, "mkicon: %s: not a screen dump of 224000 bytes\n", argv[1]);
    return 1;
  }
  std::fclose(in);
  // A Windows icon's entries are at most 256 pixels.
  const int size = ends_with(argv[3], ".ico") && std::atoi(argv[2]) > 256 ? 256 : std::atoi(argv[2]);
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "mkicon: size %s out of 16..1024\n", argv[2]);
    return 2;
  }
  std::vector<unsigned char> rgba = render(screen, size);
  std::FILE* out = std::fopen(argv[3], "wb");
  if (!out) {
    std::perror(argv[3]);
    return 1;
  }
  std::string name = argv[3];
  if (ends_with(name, ".ico")) {
    std::string bytes = ico(screen, size);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && ok ? 0 : 1;
  }
  if (ends_with(name, ".h")) {
    std::fprintf(out, "// Made by mkicon: the window icon, %d x %d RGBA.\n#pragma once\n", size, size);
    std::fprintf(out, "inline constexpr int TORIX_ICON_SIZE = %d;\n", size);
    std::fputs("inline constexpr unsigned char TORIX_ICON_RGBA[] = {", out);
    for (size_t i = 0; i < rgba.size(); ++i)
      std::fprintf(out, "%s%u,", i % 16 ? "" : "\n", static_cast<unsigned>(rgba[i]));
    std::fputs("};\n", out);
    return std::fclose(out) == 0 ? 0 : 1;
  }
  return write_png(out, rgba, size, argv[3]);
}
