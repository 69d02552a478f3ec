// The series selector draws its items the platform's default way: 16-pixel items, the text
// 2 pixels in in the open list and 1 pixel in from the left and top in the closed box.
#include "ui/main_window/series_selector.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <algorithm>

namespace nj {
namespace {

// The window's font.
QFont ArialEleven() {
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

// The leftmost column and the top row of `area` holding a pixel other than `background`, as
// offsets from the area's left and top; -1 when there is none.
QPoint FirstInk(const QImage& image, const QRect& area, QRgb background) {
  int column = -1, row = -1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixel(x, y) == background) continue;
      if (column < 0 || x - area.left() < column) column = x - area.left();
      if (row < 0) row = y - area.top();
    }
  }
  return QPoint(column, row);
}

class SeriesSelectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    selector_.setFont(ArialEleven());
    selector_.setGeometry(320, 11, 137, 22);
    selector_.setMaxVisibleItems(8);
    // Items starting with a letter whose ink begins at its cell's left edge (its left bearing
    // is added to the expected offsets below).
    for (const char* item : {"H1", "H2", "H3", "H4"}) selector_.addItem(QString::fromUtf8(item));
    selector_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&selector_));
    bearing_ = std::max(0, QFontMetrics(selector_.font()).leftBearing(QLatin1Char('H')));
  }

  SeriesSelector selector_;
  int bearing_ = 0;
};

TEST_F(SeriesSelectorTest, OpenListHasSixteenPixelItemsWithTheTextTwoPixelsIn) {
  selector_.showPopup();
  QAbstractItemView* list = selector_.view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  for (int row = 0; row < 4; ++row) {
    const QRect item = list->visualRect(list->model()->index(row, 0));
    EXPECT_EQ(item.height(), SeriesSelector::kItemHeight) << row;
    EXPECT_EQ(item.top(), row * SeriesSelector::kItemHeight) << row;
  }
  // An item that is not selected: its background fills it, its text starts 2 pixels in (the
  // glyph's own bearing aside) and its ink begins in the item's top rows.
  const QImage image = list->viewport()->grab().toImage();
  const QRect item = list->visualRect(list->model()->index(2, 0));
  const QRgb background = image.pixel(item.right(), item.top());
  EXPECT_EQ(background, list->palette().color(QPalette::Base).rgb());
  const QPoint ink = FirstInk(image, item, background);
  EXPECT_GE(ink.x(), SeriesSelector::kListTextIndent);
  EXPECT_LE(ink.x(), SeriesSelector::kListTextIndent + bearing_ + 1);
  const QFontMetrics metrics(selector_.font());
  EXPECT_LE(ink.y(), metrics.ascent() - metrics.capHeight() + 1);
  selector_.hidePopup();
}

TEST_F(SeriesSelectorTest, ClosedBoxWritesTheItemOnePixelInFromTheLeftAndTop) {
  // The item's rectangle is filled: selected while the box has the focus, plain without it.
  selector_.setFocus(Qt::OtherFocusReason);
  const QRect item = selector_.ItemRect();
  ASSERT_TRUE(selector_.hasFocus());
  EXPECT_EQ(selector_.grab().toImage().pixel(item.topLeft()),
            selector_.palette().color(QPalette::Highlight).rgb());
  selector_.clearFocus();
  const QImage image = selector_.grab().toImage();
  const QRgb background = image.pixel(item.topLeft());
  EXPECT_EQ(background, selector_.palette().color(QPalette::Base).rgb());
  const QPoint ink = FirstInk(image, item, background);
  EXPECT_GE(ink.x(), SeriesSelector::kBoxTextIndent);
  EXPECT_LE(ink.x(), SeriesSelector::kBoxTextIndent + bearing_ + 1);
  const QFontMetrics metrics(selector_.font());
  EXPECT_GE(ink.y(), SeriesSelector::kBoxTextIndent);
  EXPECT_LE(ink.y(), SeriesSelector::kBoxTextIndent + metrics.ascent() - metrics.capHeight() + 1);
}

}  // namespace
}  // namespace nj
