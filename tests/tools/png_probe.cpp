// Prints what the shell tests check in a screen shot: "WIDTH HEIGHT", then
// one line "INDEX RRGGBB COUNT" for each palette colour the picture uses.
// Status 1 when the file is not an indexed PNG.
//
//   png_probe FILE.png
//   png_probe --same A.png B.png   status 0 when both have the same size,
//                                  palette and pixels (however compressed),
//                                  1 when not, 2 when one cannot be read
#include <cstdio>
#include <cstring>
#include <map>

#include "png_reader.h"

namespace {

int Same(const char* a, const char* b) {
  ploterra::test::IndexedImage first, second;
  if (!ploterra::test::ReadIndexedPng(a, &first) || !ploterra::test::ReadIndexedPng(b, &second)) {
    return 2;
  }
  const bool same = first.width == second.width && first.height == second.height &&
                    first.palette == second.palette && first.pixels == second.pixels;
  return same ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--same") == 0) return Same(argv[2], argv[3]);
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
