// The report memo: a read-only, vertically scrolling view of a LineList that paints only the
// lines in sight, so a report of a million rows is shown at once and costs no copy of its text.
// The user selects with the mouse (drag, Shift+click, double click selects a line) or the
// keyboard (arrows, Home/End, PageUp/PageDown, Ctrl+Home/End, with Shift), Ctrl+A selects all
// and Ctrl+C copies the selection as plain text, lines joined by "\n".
//
// Word wrap is on, as in the platform's memo: a line wider than the view is shown in several
// rows (ui/widgets/word_wrap.h); a report line of 50 or 51 characters fits in one. Selection and
// copy work on the lines themselves, so copying gives the lines as they are, never the rows. Lines
// are measured only when the view's width, font or lines change, and only the lines wider than the
// view are remembered, so a million lines that fit cost nothing more. There is no horizontal
// scroll bar; the vertical one counts rows.
#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QString>
#include <vector>

#include "platform/line_list.h"

namespace nj {

class ReportView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // A position in the text: a line index and a column counted in UTF-16 code units.
  struct Position {
    qint64 line = 0;
    int column = 0;
    friend bool operator==(const Position&, const Position&) = default;
  };

  explicit ReportView(QWidget* parent = nullptr);

  // Shows nothing.
  void Clear();
  // Shows the lines of `lines`, which must outlive the view or the next Clear/Show. The view
  // reads them only while painting and copying.
  void Show(const LineList* lines);

  qint64 LineCount() const;
  QString LineText(qint64 line) const;
  // Everything shown, lines joined by "\n" (for tests and small reports).
  QString PlainText() const;

  bool HasSelection() const { return !(anchor_ == cursor_); }
  QString SelectedText() const;
  void SelectAll();
  void CopySelection() const;
  Position Cursor() const { return cursor_; }
  Position Anchor() const { return anchor_; }
  qint64 FirstVisibleLine() const;
  int LineHeight() const { return line_height_; }
  // Rows shown for all lines, and the column where each row of one line starts.
  qint64 RowCount() const;
  std::vector<int> RowStarts(qint64 line) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // A row: the line it shows and the index of the row within that line.
  struct Row {
    qint64 line = 0;
    int index = 0;
  };
  int VisibleLineCount() const;  // rows that fit in the viewport
  void UpdateScrollRange();
  void Rewrap();
  int WrapWidth() const;
  int Advance(const QString& text, int i) const;
  std::vector<int> RowStartsOf(const QString& text) const;
  qint64 FirstRowOf(qint64 line) const;
  Row RowAt(qint64 row) const;
  qint64 RowOf(Position position) const;
  Position PositionAt(const QPoint& point) const;
  Position Clamped(Position position) const;
  void MoveCursor(Position to, bool keep_anchor);
  void EnsureCursorVisible();
  int ColumnX(const QString& text, int column) const;

  const LineList* lines_ = nullptr;
  Position anchor_;
  Position cursor_;
  bool dragging_ = false;
  int line_height_ = 1;
  int ascent_ = 0;
  // The advance of every printable ASCII character when the font gives them all the same one
  // (a fixed-pitch face), else 0.
  int ascii_advance_ = 0;
  // The advances of other characters of the basic plane met so far in this font.
  mutable QHash<char16_t, int> advances_;
  // The lines shown in more than one row, ascending, each with the count of extra rows of it
  // and of every such line before it.
  struct WrappedLine {
    qint64 line;
    qint64 extra_rows_through;
  };
  std::vector<WrappedLine> wrapped_;
  static constexpr int kTextMargin = 1;  // pixels between the frame and the text
};

}  // namespace nj
