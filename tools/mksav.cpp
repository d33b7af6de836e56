// Writes the cube file that ships with the game: the 8-byte settings header
// (length 3, height 3, depth 3, 50 rotations), little-endian, and no slots.
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mksav OUT\n");
    return 2;
  }
  const unsigned char header[8] = {3, 0, 3, 0, 3, 0, 50, 0};
  std::FILE* f = std::fopen(argv[1], "wb");
  if (!f || std::fwrite(header, 1, sizeof header, f) != sizeof header || std::fclose(f) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
