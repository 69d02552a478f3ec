// The report memo: a read-only, vertically scrolling view of a LineList that paints only the
// lines in sight, so a report of a million rows is shown at once and costs no copy of its text.
// The user selects with the mouse (drag, Shift+click, double click selects a line) or the
// keyboard (arrows, Home/End, PageUp/PageDown, Ctrl+Home/End, with Shift), Ctrl+A selects all
// and Ctrl+C copies the selection as plain text, lines joined by "\n".
//
// Lines are not wrapped: the view is sized so that a report line (50 or 51 characters of a
// fixed-pitch face at 11 pixels, about 340 pixels) fits its width with room to spare, so wrapping
// would never break one. There is no horizontal scroll bar.
#pragma once

#include <QAbstractScrollArea>
#include <QString>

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
  int VisibleLineCount() const;
  void UpdateScrollRange();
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
  static constexpr int kTextMargin = 1;  // pixels between the frame and the text
};

}  // namespace nj
