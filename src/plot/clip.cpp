// Segment clipping against the plot frame, edge by edge: left, top, right,
// bottom. An edge crossing that falls on an end already found is passed
// over, so a segment that starts on one edge and leaves through another is
// cut at the far edge instead of shrinking to its starting pixel.
#include "plot/clip.h"

#include <algorithm>
#include <cstdint>

namespace ploterra {

namespace {

enum class Shape { kPoint, kVertical, kHorizontal, kSloped };

Shape ShapeOf(int x1, int y1, int x2, int y2) {
  if (x1 == x2) return y1 == y2 ? Shape::kPoint : Shape::kVertical;
  return y1 == y2 ? Shape::kHorizontal : Shape::kSloped;
}

bool Within(std::int64_t v, int lo, int hi) {
  return lo <= v && v <= hi;
}

// Two collinear pieces on one line: the stretch lo..hi that both cover,
// 0 none, 1 a single value, 2 a stretch.
int Overlap(int aLo, int aHi, int bLo, int bHi, int* lo, int* hi) {
  *lo = std::max(aLo, bLo);
  *hi = std::min(aHi, bHi);
  if (*lo > *hi) return 0;
  return *lo == *hi ? 1 : 2;
}

struct Point {
  std::int16_t x, y;
  bool filled;
};

bool Same(const Point& p, std::int16_t x, std::int16_t y) {
  return p.filled && p.x == x && p.y == y;
}

}  // namespace

namespace {

// Where two segments meet, in int: the count of IntersectSegments and the
// common piece from (x1, y1) to (x2, y2).
struct Meeting {
  int count = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The callers keep 16-bit coordinates; every value written back is one of
// theirs or lies between two of theirs.
std::int16_t Narrow(int value) {
  return static_cast<std::int16_t>(value);
}

Meeting Meet(int ax1, int ay1, int ax2, int ay2, int bx1, int by1, int bx2, int by2) {
  const int aMinX = std::min(ax1, ax2), aMaxX = std::max(ax1, ax2);
  const int aMinY = std::min(ay1, ay2), aMaxY = std::max(ay1, ay2);
  const int bMinX = std::min(bx1, bx2), bMaxX = std::max(bx1, bx2);
  const int bMinY = std::min(by1, by2), bMaxY = std::max(by1, by2);
  const Shape a = ShapeOf(ax1, ay1, ax2, ay2);
  const Shape b = ShapeOf(bx1, by1, bx2, by2);

  const Meeting none{};
  auto one = [](int x, int y) { return Meeting{1, x, y, x, y}; };

  if (b != Shape::kVertical && b != Shape::kHorizontal) return none;
  const bool bVertical = b == Shape::kVertical;

  switch (a) {
    case Shape::kPoint:
      if (bVertical) {
        return ax1 == bx1 && Within(ay1, bMinY, bMaxY) ? one(ax1, ay1) : none;
      }
      return ay1 == by1 && Within(ax1, bMinX, bMaxX) ? one(ax1, ay1) : none;

    case Shape::kVertical:
      if (bVertical) {
        if (ax1 != bx1) return none;
        int lo, hi;
        const int found = Overlap(aMinY, aMaxY, bMinY, bMaxY, &lo, &hi);
        if (found == 0) return none;
        return Meeting{found, ax1, lo, ax1, hi};
      }
      return Within(by1, aMinY, aMaxY) && Within(ax1, bMinX, bMaxX) ? one(ax1, by1) : none;

    case Shape::kHorizontal:
      if (bVertical) {
        return Within(ay1, bMinY, bMaxY) && Within(bx1, aMinX, aMaxX) ? one(bx1, ay1) : none;
      }
      {
        if (ay1 != by1) return none;
        int lo, hi;
        const int found = Overlap(aMinX, aMaxX, bMinX, bMaxX, &lo, &hi);
        if (found == 0) return none;
        return Meeting{found, lo, ay1, hi, ay1};
      }

    case Shape::kSloped:
      // Products of two 16-bit differences need more than 32 bits.
      if (bVertical) {
        if (!Within(bx1, aMinX, aMaxX)) return none;
        const std::int64_t ix = bx1;
        const std::int64_t iy =
            (ix - ax1) * (std::int64_t{ay2} - ay1) / (std::int64_t{ax2} - ax1) + ay1;
        return Within(iy, aMinY, aMaxY) && Within(iy, bMinY, bMaxY)
                   ? one(static_cast<int>(ix), static_cast<int>(iy))
                   : none;
      }
      {
        if (!Within(by1, aMinY, aMaxY)) return none;
        const std::int64_t iy = by1;
        const std::int64_t ix =
            (iy - ay1) * (std::int64_t{ax2} - ax1) / (std::int64_t{ay2} - ay1) + ax1;
        return Within(ix, aMinX, aMaxX) && Within(ix, bMinX, bMaxX)
                   ? one(static_cast<int>(ix), static_cast<int>(iy))
                   : none;
      }
  }
  return none;
}

}  // namespace

std::int16_t IntersectSegments(std::int16_t ax1, std::int16_t ay1, std::int16_t ax2,
                               std::int16_t ay2, std::int16_t bx1, std::int16_t by1,
                               std::int16_t bx2, std::int16_t by2, std::int16_t* ix1,
                               std::int16_t* iy1, std::int16_t* ix2, std::int16_t* iy2) {
  const Meeting m = Meet(ax1, ay1, ax2, ay2, bx1, by1, bx2, by2);
  if (m.count != 0) {
    *ix1 = Narrow(m.x1);
    *iy1 = Narrow(m.y1);
    *ix2 = Narrow(m.x2);
    *iy2 = Narrow(m.y2);
  }
  return Narrow(m.count);
}

std::int16_t ClipSegment(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                         std::int16_t left, std::int16_t top, std::int16_t right,
                         std::int16_t bottom, std::int16_t* outX1, std::int16_t* outY1,
                         std::int16_t* outX2, std::int16_t* outY2) {
  auto inside = [&](std::int16_t x, std::int16_t y) {
    return left <= x && x <= right && top <= y && y <= bottom;
  };
  Point first{x1, y1, inside(x1, y1)};
  Point second{x2, y2, inside(x2, y2)};
  auto result = [&]() -> std::int16_t {
    *outX1 = first.x;
    *outY1 = first.y;
    *outX2 = second.x;
    *outY2 = second.y;
    return 1;
  };

  const std::int16_t edges[4][4] = {
      {left, top, left, bottom},
      {left, top, right, top},
      {right, top, right, bottom},
      {left, bottom, right, bottom},
  };
  for (const auto& e : edges) {
    if (first.filled && second.filled) return result();
    std::int16_t ix1, iy1, ix2, iy2;
    switch (IntersectSegments(x1, y1, x2, y2, e[0], e[1], e[2], e[3], &ix1, &iy1, &ix2, &iy2)) {
      case 1:
        // A crossing on an end already found adds nothing: the piece's other
        // end lies on a later edge.
        if (Same(first, ix1, iy1) || Same(second, ix1, iy1)) break;
        if (!first.filled) {
          first = {ix1, iy1, true};
        } else if (!second.filled) {
          second = {ix1, iy1, true};
        }
        break;
      case 2:
        first = {ix1, iy1, true};
        second = {ix2, iy2, true};
        return result();
      default:
        break;
    }
  }
  if (first.filled && second.filled) return result();
  // One end alone: the segment only touches the rectangle there (a corner,
  // or an end on an edge with the rest outside).
  if (first.filled) {
    second = first;
    return result();
  }
  if (second.filled) {
    first = second;
    return result();
  }
  return 0;
}

}  // namespace ploterra
