// Prints what the shell tests check in a screen shot: "WIDTH HEIGHT", then
// one line "INDEX RRGGBB COUNT" for each palette colour the picture uses.
// Status 1 when the file is not an indexed PNG.
#include <cstdio>
#include <map>

#include "png_reader.h"

int main(int argc, char** argv) {
  ploterra::test::IndexedImage image;
  if (argc != 2 || !ploterra::test::ReadIndexedPng(argv[1], &image)) {
    std::fprintf(stderr, "png_probe: %s is not an indexed PNG\n", argc == 2 ? argv[1] : "?");
    return 1;
  }
  std::map<int, int> counts;
  for (std::uint8_t index : image.pixels) ++counts[index];
  std::printf("%d %d\n", image.width, image.height);
  for (auto [index, count] : counts) {
    std::printf("%d %06X %d\n", index, static_cast<unsigned>(image.palette.at(index)), count);
  }
  return 0;
}
