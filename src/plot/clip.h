// Cutting a segment to a rectangle of pixels (edges included), and where a
// segment meets one axis-parallel edge. Integer pixel coordinates only;
// intersections are truncated toward zero.
#pragma once

#include <cstdint>

namespace ploterra {

// The visible piece of (x1, y1)-(x2, y2) inside left..right, top..bottom:
// returns 1 and writes it to the outputs, or 0 when the segment misses the
// rectangle (the outputs then mean nothing). A segment that only touches
// the rectangle gives that one pixel.
std::int16_t ClipSegment(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                         std::int16_t left, std::int16_t top, std::int16_t right,
                         std::int16_t bottom, std::int16_t* outX1, std::int16_t* outY1,
                         std::int16_t* outX2, std::int16_t* outY2);

// Where segment A meets segment B, which must be vertical or horizontal:
// 0 no common point; 1 one, written to both output points; 2 a common piece
// from (ix1, iy1) to (ix2, iy2). A point or sloped B gives 0.
std::int16_t IntersectSegments(std::int16_t ax1, std::int16_t ay1, std::int16_t ax2,
                               std::int16_t ay2, std::int16_t bx1, std::int16_t by1,
                               std::int16_t bx2, std::int16_t by2, std::int16_t* ix1,
                               std::int16_t* iy1, std::int16_t* ix2, std::int16_t* iy2);

}  // namespace ploterra
