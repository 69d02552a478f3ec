/*
 * Checks the text measurements of QtFontBackend and its drawing into pixel buffers, first directly
 * and then through a RasterCanvas. A global environment creates the QGuiApplication before the
 * first test, since Qt's fonts can't be used without one. The drawing tests fill a buffer with a
 * known colour, draw, and scan the pixels; they compare against the cell size the backend itself
 * reports, not against exact glyph shapes.
 */
#include "qtfont/qt_font_backend.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QtGlobal>
#include <cstdint>
#include <vector>

#include "platform/raster_canvas.h"

namespace nj {
namespace {

// The font engine needs an application object; the offscreen platform serves.
class QtApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Must come before the application is constructed, which is when Qt picks its platform. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication holds on to argc by reference and to argv, so both must live as long as it
    // does; hence static.
    static int argc = 1;
    static char name[] = "nj_qtfont_tests";
    static char* argv[] = {name, nullptr};
    app_ = new QGuiApplication(argc, argv);
  }
  void TearDown() override { delete app_; }

 private:
  QGuiApplication* app_ = nullptr;
};

// The initialiser registers the environment before main runs the tests. GoogleTest then owns the
// object, so it must not be deleted here.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// Dark means all three channels below 0x80; the top byte is ignored. The 0xC8C8C8 background used
// below doesn't count as dark.
bool Dark(std::uint32_t p) {
  return ((p >> 16) & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && (p & 0xFF) < 0x80;
}

// The platform's dialog font at 8 points is 11 pixels high in characters; a sans-serif face at
// 11 pixels has a line height of 12 to 15 pixels and digits 5 to 7 pixels wide.
constexpr int kMinLineHeight = 12, kMaxLineHeight = 15;
constexpr int kMinDigitWidth = 5, kMaxDigitWidth = 7;

TEST(QtFontBackendTest, MetricsOfAnElevenPixelSansSerif) {
  QtFontBackend font;
  EXPECT_EQ(font.TextWidth(""), 0);
  const int digit = font.TextWidth("0");
  EXPECT_GE(digit, kMinDigitWidth);
  EXPECT_LE(digit, kMaxDigitWidth);
  EXPECT_GE(font.TextHeight("0.00"), kMinLineHeight);
  EXPECT_LE(font.TextHeight("0.00"), kMaxLineHeight);
  EXPECT_EQ(font.TextHeight("0.00"), font.TextHeight("Displacement"));
  EXPECT_GT(font.TextWidth("-0.50"), font.TextWidth("0.50"));
  const int title = font.TextWidth("Ground Motion Acceleration");
  // The title has 26 characters, so the bounds, 104 and 208 pixels, ask for an average advance
  // between 4 and 8.
  EXPECT_GT(title, 26 * 4);
  EXPECT_LT(title, 26 * 8);
}

TEST(QtFontBackendTest, GlyphsLandInsideTheirCellInTheGivenColour) {
  QtFontBackend font;
  constexpr int kW = 80, kH = 30, kX = 10, kY = 5;
  std::vector<std::uint32_t> pixels(kW * kH, kWhite);
  const char* text = "-12.50";
  font.DrawText(pixels.data(), kW, kH, kW, kX, kY, text, 0xFF0000);
  const int w = font.TextWidth(text), h = font.TextHeight(text);
  int inked = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const std::uint32_t p = pixels[y * kW + x];
      if (p == kWhite) continue;
      ++inked;
      EXPECT_TRUE(x >= kX && x < kX + w && y >= kY && y < kY + h) << x << "," << y;
      // Blending red onto white lowers only green and blue, so even a half-covered edge keeps red
      // at 0xFF. The shift has no mask, so a top byte left at 0xFF would give 0xFFFF and fail too.
      EXPECT_EQ(p >> 16, 0xFFu) << "red stays full on white";
    }
  EXPECT_GT(inked, 10);
}

TEST(QtFontBackendTest, DrawingIsClippedToTheGivenWidthWithinTheStride) {
  QtFontBackend font;
  // Each row has 24 - 20 = 4 guard columns past the drawable width, where a write that ignores the
  // width would show.
  constexpr int kW = 20, kStride = 24, kH = 16;
  constexpr std::uint32_t kGuard = 0x123456;
  std::vector<std::uint32_t> pixels(kStride * kH, kGuard);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) pixels[y * kStride + x] = kWhite;
  // This text runs over the top and right edges; the next starts left of the buffer and, at 6 plus
  // a height of at least 12, passes the bottom row, 15.
  font.DrawText(pixels.data(), kW, kH, kStride, 8, -3, "88888888", kBlack);
  font.DrawText(pixels.data(), kW, kH, kStride, -15, 6, "88888888", kBlack);
  int dark = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = kW; x < kStride; ++x) EXPECT_EQ(pixels[y * kStride + x], kGuard);
    for (int x = 0; x < kW; ++x) dark += Dark(pixels[y * kStride + x]);
  }
  EXPECT_GT(dark, 0);
}

TEST(QtFontBackendTest, ChartLabelsOnTheRasterCanvas) {
  QtFontBackend font;
  RasterCanvas canvas(100, 40, font);
  canvas.SetBrushColor(0xC8C8C8);
  canvas.TextOut(20, 10, "0.06");
  const int w = canvas.TextWidth("0.06"), h = canvas.TextHeight("0.06");
  int dark = 0, grey = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 100; ++x) {
      const std::uint32_t p = canvas.Pixel(x, y);
      const bool in_cell = x >= 20 && x < 20 + w && y >= 10 && y < 10 + h;
      if (!in_cell) {
        EXPECT_EQ(p, kWhite) << x << "," << y;
      }
      EXPECT_EQ(p >> 24, 0u) << "the unused top byte stays clear";
      dark += in_cell && Dark(p);
      grey += p == 0xC8C8C8u;
    }
  EXPECT_GT(dark, 8);
  // Counts only pixels of exactly the brush colour, so the cell must be filled behind the text and
  // the glyphs may cover less than half of it.
  EXPECT_GT(grey, w * h / 2);
}

}  // namespace
}  // namespace nj
