// Graphics start-up: detection by adapter, result codes and messages, the
// settings initialisation leaves, the background colour and text mode.
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/framebuffer.h"
#include "platform/graphics/graphics.h"
#include "test_support.h"

namespace ploterra {
namespace {

using namespace gfx;

// For each adapter, the library is started and the result, the active flag, the framebuffer and
// the screen size are checked. Without an adapter, the code is kGrNotDetected and graphics stay
// off.
TEST(GraphicsStart, DetectionFollowsTheAdapter) {
  struct {
    pc::Adapter adapter;
    int result, driver, mode, maxY, xAspect;
  } const cases[] = {
      {pc::Adapter::kVga, kGrOk, kVgaDriver, kVgaHiMode, 479, 10000},
      {pc::Adapter::kEga, kGrOk, kEgaDriver, kEgaHiMode, 349, 7750},
      {pc::Adapter::kNone, kGrNotDetected, kGrNotDetected, -1, -1, -1},
  };
  for (const auto& c : cases) {
    test::StartGraphicsLibrary(c.adapter);
    EXPECT_EQ(graphresult(), c.result);
    EXPECT_EQ(graphresult(), kGrOk);  // reading resets it
    EXPECT_EQ(graphicsactive(), c.result == kGrOk);
    EXPECT_EQ(framebuffer().graphics, c.result == kGrOk);
    // The mode and size checks apply only when start-up succeeded.
    if (c.result != kGrOk) continue;
    EXPECT_EQ(getgraphmode(), c.mode);
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), c.maxY);
    EXPECT_EQ(framebuffer().height, c.maxY + 1);
    int xAspect = 0, yAspect = 0;
    getaspectratio(&xAspect, &yAspect);
    // The x aspect is 7750 for EGA against 10000 for VGA, while the y aspect is 10000 for both.
    EXPECT_EQ(xAspect, c.xAspect);
    EXPECT_EQ(yAspect, 10000);
  }
}

TEST(GraphicsStart, ReportsDriverAndModeAndRefusesUnknownOnes) {
  test::StartGraphicsLibrary();
  int driver = kDetect, mode = 0;
  // kDetect as the driver makes initgraph write back the detected VGA driver and its high mode.
  initgraph(&driver, &mode, "");
  EXPECT_EQ(driver, kVgaDriver);
  EXPECT_EQ(mode, kVgaHiMode);
  // On the VGA adapter the EGA driver and mode are accepted. The VGA driver with an EGA mode is
  // kGrInvalidMode, and driver 5 is kGrInvalidDriver.
  struct {
    int driver, mode, result;
  } const cases[] = {
      {kEgaDriver, kEgaHiMode, kGrOk},
      {kVgaDriver, kEgaHiMode, kGrInvalidMode},
      {5, 0, kGrInvalidDriver},
  };
  for (const auto& c : cases) {
    driver = c.driver;
    mode = c.mode;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(graphresult(), c.result) << c.driver << " " << c.mode;
  }
  EXPECT_GE(installbuiltindriver(), 0);
}

TEST(GraphicsStart, MessagesAreDistinctTexts) {
  // -99 is no known code, yet it must still get a non-empty message of its own. All six messages
  // are compared pairwise.
  const int codes[] = {kGrOk, kGrNoInitGraph, kGrNotDetected, kGrInvalidDriver, kGrInvalidMode,
                       -99};
  std::vector<std::string> seen;
  for (int code : codes) {
    const std::string message = grapherrormsg(code);
    EXPECT_FALSE(message.empty());
    for (const std::string& other : seen) EXPECT_NE(message, other);
    seen.push_back(message);
  }
}

// Every setting is moved away from its default and a bar is drawn, then initgraph is called again.
// The screen must be cleared and each default restored.
TEST(GraphicsStart, InitialisationClearsAndSetsDefaults) {
  test::StartGraphicsLibrary();
  setcolor(kRed);
  setbkcolor(kBlue);
  setwritemode(kXorPut);
  setviewport(5, 5, 50, 50, false);
  setfillstyle(kSolidFill, kGreen);
  bar(0, 0, 10, 10);
  int driver = kDetect, mode = 0;
  initgraph(&driver, &mode, "");
  EXPECT_TRUE(test::SetPixels().empty());
  EXPECT_EQ(getcolor(), kWhite);
  EXPECT_EQ(getbkcolor(), kBlack);
  EXPECT_EQ(getwritemode(), kCopyPut);
  ViewPort viewport;
  getviewsettings(&viewport);
  EXPECT_EQ(viewport.left, 0);
  EXPECT_EQ(viewport.top, 0);
  EXPECT_EQ(viewport.right, 639);
  EXPECT_EQ(viewport.bottom, 479);
  EXPECT_TRUE(viewport.clip);
  // A one-pixel bar at the origin reads back the default fill colour.
  bar(0, 0, 0, 0);  // the default fill is solid white
  EXPECT_EQ(getpixel(0, 0), kWhite);
  EXPECT_EQ(textheight("H"), 8);
  EXPECT_EQ(textwidth("W"), 8);
}

TEST(GraphicsStart, BackgroundChangesWhatZeroShowsNotThePixels) {
  test::StartGraphicsLibrary();
  putpixel(1, 1, kYellow);
  const auto before = test::Snapshot();
  const auto version = framebuffer().version;
  // Only the colour that index 0 shows changes, and the framebuffer's version moves. The snapshot
  // proves that no pixel index was rewritten.
  setbkcolor(kCyan);
  EXPECT_EQ(framebuffer().background, kCyan);
  EXPECT_EQ(getbkcolor(), kCyan);
  EXPECT_NE(framebuffer().version, version);
  EXPECT_EQ(test::Snapshot(), before);
}

TEST(GraphicsStart, CloseAndRestoreReturnToTextMode) {
  test::StartGraphicsLibrary();
  cleardevice();
  closegraph();
  EXPECT_FALSE(graphicsactive());
  // closegraph ends the library's graphics state, and restorecrtmode then clears the framebuffer's
  // graphics flag. After ResetGraphics, getmaxx still answers 639.
  restorecrtmode();
  EXPECT_FALSE(framebuffer().graphics);
  ResetGraphics();
  EXPECT_FALSE(graphicsactive());
  EXPECT_EQ(getmaxx(), 639);
}

}  // namespace
}  // namespace ploterra
