// The report memo: what it shows, selection by keys and mouse, select all and copy.
#include "ui/report_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

namespace nj {
namespace {

// Drives a real, exposed view with simulated keys and mouse events and compares the selected text,
// cursor and clipboard with expected values. The fixture shows four short lines in a fixed-pitch
// font, so pixel points can be computed from a line and a column. The long test builds its own
// list and view to check scrolling and selection at the far end of a million lines.
class ReportViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(11);
    view_.setFont(font);
    view_.resize(531, 217);
    for (const char* line : {"alpha", "beta", "gamma", "delta"}) lines_.Append(line);
    view_.Show(&lines_);
    view_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
  }

  // The pixel point of a text position inside the viewport.
  QPoint PointOf(qint64 line, int column) {
    const QFontMetrics metrics(view_.font());
    // The leading 1 matches the view's text margin, and half a line height aims at the middle of
    // the row. The x value is the left edge of the column's character, which PositionAt resolves
    // to that same column.
    return QPoint(1 + metrics.horizontalAdvance(QString(column, QLatin1Char('x'))),
                  1 + static_cast<int>(line) * view_.LineHeight() + view_.LineHeight() / 2);
  }

  // Declared before the view so that it is destroyed after it, since the view keeps a pointer to
  // this list.
  LineList lines_;
  ReportView view_;
};

TEST_F(ReportViewTest, ShowsExactlyTheLinesAndClearsToNothing) {
  EXPECT_EQ(view_.LineCount(), 4);
  EXPECT_EQ(view_.PlainText(), QStringLiteral("alpha\nbeta\ngamma\ndelta"));
  view_.Clear();
  EXPECT_EQ(view_.LineCount(), 0);
  EXPECT_EQ(view_.PlainText(), QString());
  EXPECT_EQ(lines_.Count(), 4u);  // the list itself is untouched
}

TEST_F(ReportViewTest, SelectAllAndCopyWithTheKeyboard) {
  QApplication::clipboard()->clear();
  QTest::keyClick(&view_, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(view_.SelectedText(), QStringLiteral("alpha\nbeta\ngamma\ndelta"));
  QTest::keyClick(&view_, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("alpha\nbeta\ngamma\ndelta"));
}

TEST_F(ReportViewTest, ShiftWithArrowsAndEndExtendsTheSelection) {
  struct Case {
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    const char* selected;
  };
  // The last case shows that the anchor stays put: Ctrl+End sets both ends to (3,5), Shift+Left
  // moves the cursor to (3,4) and Shift+Home to (3,0), which selects all of "delta".
  const Case cases[] = {
      {{{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}}, "al"},
      {{{Qt::Key_Down, Qt::ShiftModifier}}, "alpha\n"},
      {{{Qt::Key_Right, Qt::NoModifier}, {Qt::Key_End, Qt::ShiftModifier}}, "lpha"},
      {{{Qt::Key_Down, Qt::NoModifier},
        {Qt::Key_Down, Qt::ShiftModifier},
        {Qt::Key_End, Qt::ShiftModifier}},
       "beta\ngamma"},
      {{{Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier}}, "alpha\nbeta\ngamma\ndelta"},
      {{{Qt::Key_End, Qt::ControlModifier},
        {Qt::Key_Left, Qt::ShiftModifier},
        {Qt::Key_Home, Qt::ShiftModifier}},
       "delta"},
  };
  for (const Case& c : cases) {
    // Ctrl+Home without Shift also moves the anchor, so no selection carries over from the
    // previous case.
    QTest::keyClick(&view_, Qt::Key_Home, Qt::ControlModifier);
    for (const auto& [key, modifiers] : c.keys) QTest::keyClick(&view_, key, modifiers);
    EXPECT_EQ(view_.SelectedText().toStdString(), c.selected);
  }
}

TEST_F(ReportViewTest, MouseDragSelectsAndDoubleClickSelectsALine) {
  QWidget* area = view_.viewport();
  QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, PointOf(0, 1));
  QTest::mouseMove(area, PointOf(2, 3));
  QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, PointOf(2, 3));
  EXPECT_EQ(view_.SelectedText(), QStringLiteral("lpha\nbeta\ngam"));

  // The column of the point doesn't matter, because a double click takes the line from its start
  // to its end.
  QTest::mouseDClick(area, Qt::LeftButton, Qt::NoModifier, PointOf(3, 2));
  EXPECT_EQ(view_.SelectedText(), QStringLiteral("delta"));
}

TEST(ReportViewLongTest, AMillionLinesScrollAndSelectWithoutACopy) {
  LineList lines;
  constexpr int kLines = 1000000;
  for (int i = 0; i < kLines; ++i) lines.Append(std::to_string(i));
  ReportView view;
  view.resize(531, 217);
  view.Show(&lines);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(view.Cursor().line, kLines - 1);
  EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
  // The whole viewport height divided by the line height is an upper limit for the visible rows,
  // so the first visible line can't be lower than this.
  EXPECT_GE(view.FirstVisibleLine(), kLines - 217 / view.LineHeight());
  QTest::keyClick(&view, Qt::Key_Up, Qt::ShiftModifier);
  QTest::keyClick(&view, Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(view.SelectedText(), QStringLiteral("999998\n999999"));
}

}  // namespace
}  // namespace nj
