// The report memo: what it shows, selection by keys and mouse, select all and copy.
#include "ui/main_window/report_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

namespace nj {
namespace {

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
    return QPoint(1 + metrics.horizontalAdvance(QString(column, QLatin1Char('x'))),
                  1 + static_cast<int>(line) * view_.LineHeight() + view_.LineHeight() / 2);
  }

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
  EXPECT_GE(view.FirstVisibleLine(), kLines - 217 / view.LineHeight());
  QTest::keyClick(&view, Qt::Key_Up, Qt::ShiftModifier);
  QTest::keyClick(&view, Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(view.SelectedText(), QStringLiteral("999998\n999999"));
}

// A report row of an amplification factor of 1e13: fields too wide for their 10 columns run
// together, 83 characters in all.
constexpr const char* kWideRow =
    "     2.000350000000000000.0000-1234567890.123412345678901.2345-267402000000000.0000";

QFont MemoFont() {
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(11);
  return font;
}

// Whether the row band `row` of the viewport shows any text ink near the left edge.
bool RowHasInk(ReportView& view, int row) {
  const QImage image = view.viewport()->grab().toImage();
  const QRgb background = view.palette().color(QPalette::Base).rgb();
  for (int y = 1 + row * view.LineHeight(); y < 1 + (row + 1) * view.LineHeight(); ++y) {
    for (int x = 0; x < 60; ++x) {
      if (image.pixel(x, y) != background) return true;
    }
  }
  return false;
}

// Word wrap is on, as in the platform's memo: a row wider than the memo is shown whole in
// several rows, while selecting and copying still give the report's own lines.
TEST(ReportViewWrapTest, RowsWiderThanTheMemoWrapAndCopyAsTheirLines) {
  ReportView view;
  view.setFont(MemoFont());
  view.resize(531, 217);
  LineList lines;
  const std::string rule(51, '-');
  for (const std::string& line : {rule, std::string(kWideRow), std::string("end")})
    lines.Append(line);
  view.Show(&lines);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

  const int columns = (view.viewport()->width() - 2) /
                      QFontMetrics(view.font()).horizontalAdvance(QLatin1Char('0'));
  ASSERT_GE(columns, 51);  // the report's own lines fit
  ASSERT_LT(columns, 83);
  EXPECT_EQ(view.RowStarts(0), std::vector<int>{0});
  // No blank after the leading ones: the row is broken at the edge.
  EXPECT_EQ(view.RowStarts(1), (std::vector<int>{0, columns}));
  EXPECT_EQ(view.RowCount(), 4);
  for (int row = 0; row < 4; ++row) EXPECT_TRUE(RowHasInk(view, row)) << row;
  EXPECT_FALSE(RowHasInk(view, 4));

  // A click on the second row of the wide line lands in that line.
  const int advance = QFontMetrics(view.font()).horizontalAdvance(QLatin1Char('0'));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(1 + 3 * advance + 1, 1 + 2 * view.LineHeight() + 2));
  EXPECT_EQ(view.Cursor(), (ReportView::Position{1, columns + 3}));

  view.SelectAll();
  EXPECT_EQ(view.SelectedText().toStdString(), rule + "\n" + kWideRow + "\nend");
}

TEST(ReportViewWrapTest, TheScrollBarCountsRows) {
  ReportView view;
  view.setFont(MemoFont());
  view.resize(531, 217);
  LineList lines;
  for (int i = 0; i < 1000; ++i) lines.Append(kWideRow);
  view.Show(&lines);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  ASSERT_EQ(view.RowCount(), 2000);
  const int visible = (view.viewport()->height() - 2) / view.LineHeight();
  EXPECT_EQ(view.verticalScrollBar()->maximum(), 2000 - visible);
  QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(view.Cursor().line, 999);
  EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
  EXPECT_EQ(view.FirstVisibleLine(), (2000 - visible) / 2);
  // A view wide enough for the row shows it in one.
  view.resize(2000, 217);
  EXPECT_EQ(view.RowCount(), 1000);
}

// Lines beyond ASCII are measured character by character: every row fits the view.
TEST(ReportViewWrapTest, WideLinesOfOtherCharactersWrapWithinTheView) {
  ReportView view;
  view.setFont(MemoFont());
  view.resize(531, 217);
  LineList lines;
  std::string wide;
  for (int i = 0; i < 30; ++i) wide += "地震波 0,5 ";
  lines.Append(wide);
  view.Show(&lines);
  const std::vector<int> starts = view.RowStarts(0);
  ASSERT_GT(starts.size(), 1u);
  EXPECT_EQ(view.RowCount(), static_cast<qint64>(starts.size()));
  const QString text = view.LineText(0);
  const QFontMetrics metrics(view.font());
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const int end = k + 1 < starts.size() ? starts[k + 1] : static_cast<int>(text.size());
    // Hanging blanks aside, the row fits.
    const QString row = text.mid(starts[k], end - starts[k]).trimmed();
    EXPECT_LE(metrics.horizontalAdvance(row), view.viewport()->width() - 2) << k;
  }
  view.SelectAll();
  EXPECT_EQ(view.SelectedText(), text);
}

}  // namespace
}  // namespace nj
