/*
 * Checks that the test binary builds and reaches the graphics layer.
 */
#include <gtest/gtest.h>

#include "platform/graphics.h"

TEST(Skeleton, Builds) {
  // The rightmost pixel column, 639, of a 640-wide screen.
  EXPECT_EQ(ploterra::gfx::getmaxx(), 639);
}
