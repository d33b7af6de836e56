// Packs PNG pictures of square icons (mkicon's) into a Windows icon file,
// one entry each, as Windows since Vista reads them.
//   mkico OUT.ico ICON.png...
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool slurp(const char* path, std::string* out) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->append(buf, n);
  std::fclose(f);
  return true;
}

void put16(std::string& b, unsigned v) {
  b += static_cast<char>(v & 255);
  b += static_cast<char>((v >> 8) & 255);
}

void put32(std::string& b, unsigned v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// The width of a PNG from its header, or 0 when it is none.
unsigned png_width(const std::string& png) {
  if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || png.compare(12, 4, "IHDR") != 0)
    return 0;
  unsigned w = 0;
  for (int i = 16; i < 20; i++) w = w << 8 | static_cast<unsigned char>(png[i]);
  return w;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: mkico OUT.ico ICON.png...\n");
    return 2;
  }
  std::vector<std::string> images;
  std::string out;
  put16(out, 0);
  put16(out, 1);  // an icon
  put16(out, static_cast<unsigned>(argc - 2));
  unsigned at = 6 + 16 * static_cast<unsigned>(argc - 2);
  for (int i = 2; i < argc; i++) {
    std::string png;
    unsigned w = slurp(argv[i], &png) ? png_width(png) : 0;
    if (w == 0 || w > 256) {
      std::fprintf(stderr, "mkico: %s is no PNG of at most 256 pixels across\n", argv[i]);
      return 1;
    }
    out += static_cast<char>(w & 255);  // 0 stands for 256
    out += static_cast<char>(w & 255);
    out += '\0';  // no palette
    out += '\0';
    put16(out, 1);   // colour planes
    put16(out, 32);  // bits per pixel
    put32(out, static_cast<unsigned>(png.size()));
    put32(out, at);
    at += static_cast<unsigned>(png.size());
    images.push_back(png);
  }
  for (const std::string& png : images) out += png;
  std::FILE* f = std::fopen(argv[1], "wb");
  bool ok = f && std::fwrite(out.data(), 1, out.size(), f) == out.size();
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok) std::perror(argv[1]);
  return ok ? 0 : 1;
}
