// The report memo: paints the visible lines of a LineList, with selection and copy.
#include "ui/report_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>

namespace nj {

// Draws and navigates a list of text lines it reads through a pointer, turning each line into a
// QString only when it is needed. Two positions, an anchor and a cursor, hold the selection, which
// is empty when they are equal. Arrow and mouse input builds a target position and passes it to
// MoveCursor, which clamps it, moves or keeps the anchor, scrolls and requests a repaint. The
// vertical scroll bar counts whole lines, so its value is the index of the first painted line.
// Font metrics must be measured before any row arithmetic.
ReportView::ReportView(QWidget* parent) : QAbstractScrollArea(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  verticalScrollBar()->setSingleStep(1);
  // The null event means "measure now": it skips the base class call but runs the same code as a
  // font change, so line_height_ and ascent_ match the font from the start.
  changeEvent(nullptr);
}

// Only the pointer is dropped; the list belongs to the caller and is not freed here.
void ReportView::Clear() {
  lines_ = nullptr;
  anchor_ = cursor_ = Position{};
  UpdateScrollRange();
  verticalScrollBar()->setValue(0);
  viewport()->update();
}

// Both positions return to the start because old ones may lie beyond the new list's end. The
// scroll range is computed here and again on resize or font change, so lines appended later don't
// extend it by themselves.
void ReportView::Show(const LineList* lines) {
  lines_ = lines;
  anchor_ = cursor_ = Position{};
  UpdateScrollRange();
  verticalScrollBar()->setValue(0);
  viewport()->update();
}

qint64 ReportView::LineCount() const { return lines_ ? static_cast<qint64>(lines_->Count()) : 0; }

QString ReportView::LineText(qint64 line) const {
  if (line < 0 || line >= LineCount()) return {};
  const std::string_view text = (*lines_)[static_cast<std::size_t>(line)];
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString ReportView::PlainText() const {
  QString text;
  for (qint64 i = 0; i < LineCount(); ++i) {
    if (i) text += QLatin1Char('\n');
    text += LineText(i);
  }
  return text;
}

// Puts the two ends in text order first, as the cursor may stand before the anchor. With alpha,
// beta, gamma and ends (0,1) and (2,3), the first line gives "lpha", the middle one all of "beta"
// and the last "gam", joined by line breaks.
QString ReportView::SelectedText() const {
  Position from = std::min(anchor_, cursor_, [](const Position& a, const Position& b) {
    return a.line < b.line || (a.line == b.line && a.column < b.column);
  });
  Position to = from == anchor_ ? cursor_ : anchor_;
  QString text;
  for (qint64 line = from.line; line <= to.line && line < LineCount(); ++line) {
    const QString whole = LineText(line);
    const int begin = line == from.line ? from.column : 0;
    const int end = line == to.line ? to.column : static_cast<int>(whole.size());
    text += whole.mid(begin, end - begin);
    if (line != to.line) text += QLatin1Char('\n');
  }
  return text;
}

void ReportView::SelectAll() {
  anchor_ = Position{};
  // INT_MAX stands for the end of the line and Clamped cuts it to the real length. With no lines,
  // the index -1 becomes position (0,0), so nothing is selected.
  cursor_ = Clamped(Position{LineCount() - 1, INT_MAX});
  viewport()->update();
}

void ReportView::CopySelection() const {
  if (HasSelection()) QApplication::clipboard()->setText(SelectedText());
}

qint64 ReportView::FirstVisibleLine() const { return verticalScrollBar()->value(); }

int ReportView::VisibleLineCount() const {
  // Counts whole rows only: 217 pixels at a line height of 13 give 215 / 13 = 16. The minimum of 1
  // keeps PageUp and PageDown moving in a very low viewport.
  return std::max(1, (viewport()->height() - 2 * kTextMargin) / line_height_);
}

void ReportView::UpdateScrollRange() {
  // The last scroll value puts the final line on the bottom whole row: 100 lines with 16 visible
  // give 84. A list that fits gives 0.
  const qint64 max = std::max<qint64>(0, LineCount() - VisibleLineCount());
  verticalScrollBar()->setRange(0, static_cast<int>(std::min<qint64>(max, INT_MAX)));
  verticalScrollBar()->setPageStep(VisibleLineCount());
}

int ReportView::ColumnX(const QString& text, int column) const {
  return kTextMargin + fontMetrics().horizontalAdvance(text.left(column));
}

// The line is clamped before the column, because the column's limit is the length of the line
// finally chosen. An empty list must return early, as the upper bound of the line would be -1.
ReportView::Position ReportView::Clamped(Position position) const {
  if (LineCount() == 0) return Position{};
  position.line = std::clamp<qint64>(position.line, 0, LineCount() - 1);
  position.column =
      std::clamp(position.column, 0, static_cast<int>(LineText(position.line).size()));
  return position;
}

ReportView::Position ReportView::PositionAt(const QPoint& point) const {
  // Integer division rounds toward zero, so a point just above the text would land in row 0. The
  // extra -1 corrects this: y = 0 gives -1 / 13 = 0, then row -1, the line before the first
  // visible one.
  const int row = (point.y() - kTextMargin) / line_height_ - (point.y() < kTextMargin ? 1 : 0);
  Position position{FirstVisibleLine() + row, 0};
  position = Clamped(position);
  const QString text = LineText(position.line);
  const QFontMetrics metrics = fontMetrics();
  int x = kTextMargin;
  int column = 0;
  for (; column < text.size(); ++column) {
    const int advance = metrics.horizontalAdvance(text.at(column));
    // A click goes to the nearer edge of a character. With 7-pixel characters starting at x = 1,
    // points below 4 give column 0 and points from 4 to 10 give column 1.
    if (point.x() < x + advance / 2) break;
    x += advance;
  }
  position.column = column;
  return position;
}

void ReportView::MoveCursor(Position to, bool keep_anchor) {
  cursor_ = Clamped(to);
  // Without keep_anchor the anchor follows the cursor, which drops the selection; with it, the
  // text between them becomes selected.
  if (!keep_anchor) anchor_ = cursor_;
  EnsureCursorVisible();
  viewport()->update();
}

void ReportView::EnsureCursorVisible() {
  QScrollBar* bar = verticalScrollBar();
  if (cursor_.line < bar->value()) {
    bar->setValue(static_cast<int>(cursor_.line));
  } else if (cursor_.line >= bar->value() + VisibleLineCount()) {
    bar->setValue(static_cast<int>(cursor_.line - VisibleLineCount() + 1));
  }
}

void ReportView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.setFont(font());
  const QPalette& colors = palette();
  const bool selection = HasSelection();
  const auto before = [](const Position& a, const Position& b) {
    return a.line < b.line || (a.line == b.line && a.column < b.column);
  };
  const Position from = before(anchor_, cursor_) ? anchor_ : cursor_;
  const Position to = before(anchor_, cursor_) ? cursor_ : anchor_;
  const qint64 first = FirstVisibleLine();
  // One line beyond the whole rows is painted, so a partly visible row at the bottom isn't left
  // blank.
  const qint64 last = std::min(LineCount(), first + VisibleLineCount() + 1);
  for (qint64 line = first; line < last; ++line) {
    const int top = kTextMargin + static_cast<int>(line - first) * line_height_;
    const QString text = LineText(line);
    painter.setPen(colors.color(QPalette::Text));
    painter.drawText(kTextMargin, top + ascent_, text);
    if (selection && line >= from.line && line <= to.line) {
      const int begin = line == from.line ? from.column : 0;
      const int end = line == to.line ? to.column : static_cast<int>(text.size());
      const int x1 = ColumnX(text, begin);
      // A selected line break shows as one blank's width after the line's text.
      const int x2 =
          ColumnX(text, end) + (line == to.line ? 0 : fontMetrics().horizontalAdvance(' '));
      // The highlight covers the text already drawn there, so the selected part has to be drawn
      // again on top in its own colour.
      painter.fillRect(QRect(x1, top, x2 - x1, line_height_), colors.color(QPalette::Highlight));
      painter.setPen(colors.color(QPalette::HighlightedText));
      painter.drawText(x1, top + ascent_, text.mid(begin, end - begin));
    }
  }
  if (hasFocus() && cursor_.line >= first && cursor_.line < last) {
    const int top = kTextMargin + static_cast<int>(cursor_.line - first) * line_height_;
    const int x = ColumnX(LineText(cursor_.line), cursor_.column);
    painter.fillRect(QRect(x, top, 1, line_height_), colors.color(QPalette::Text));
  }
}

void ReportView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRange();
}

void ReportView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::SelectAll)) {
    SelectAll();
    return;
  }
  if (event->matches(QKeySequence::Copy)) {
    CopySelection();
    return;
  }
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool control = event->modifiers() & Qt::ControlModifier;
  // The keys change a copy and may leave the valid range, such as line -1 after Up on the first
  // line; MoveCursor clamps it. The clamped column is what remains: going down from column 5 of
  // "alpha" through "beta" to "gamma" ends at column 4.
  Position to = cursor_;
  switch (event->key()) {
    case Qt::Key_Up:
      to.line -= 1;
      break;
    case Qt::Key_Down:
      to.line += 1;
      break;
    case Qt::Key_PageUp:
      to.line -= VisibleLineCount();
      break;
    case Qt::Key_PageDown:
      to.line += VisibleLineCount();
      break;
    case Qt::Key_Left:
      if (to.column > 0) {
        to.column -= 1;
      } else if (to.line > 0) {
        to.line -= 1;
        to.column = INT_MAX;
      }
      break;
    case Qt::Key_Right:
      if (to.column < LineText(to.line).size()) {
        to.column += 1;
      } else if (to.line + 1 < LineCount()) {
        to.line += 1;
        to.column = 0;
      }
      break;
    case Qt::Key_Home:
      if (control) to.line = 0;
      to.column = 0;
      break;
    case Qt::Key_End:
      if (control) to.line = LineCount() - 1;
      to.column = INT_MAX;
      break;
    default:
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  MoveCursor(to, shift);
}

void ReportView::mousePressEvent(QMouseEvent* event) {
  // Other buttons leave the selection alone, so a right click can open the menu and still copy it.
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  MoveCursor(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void ReportView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  const QPoint point = event->position().toPoint();
  QScrollBar* bar = verticalScrollBar();
  // Each move event outside the viewport scrolls by one line. This comes before PositionAt, which
  // counts rows from the first visible line.
  if (point.y() < 0) bar->setValue(bar->value() - 1);
  if (point.y() > viewport()->height()) bar->setValue(bar->value() + 1);
  MoveCursor(PositionAt(point), true);
}

void ReportView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}

// dragging_ is not set here, so moving the mouse before releasing the second click leaves the line
// selected. An empty line gives two equal positions and no selection.
void ReportView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const Position at = PositionAt(event->position().toPoint());
  anchor_ = Position{at.line, 0};
  cursor_ = Clamped(Position{at.line, INT_MAX});
  viewport()->update();
}

void ReportView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copy = menu.addAction(tr("Copy"), this, &ReportView::CopySelection);
  copy->setEnabled(HasSelection());
  menu.addAction(tr("Select All"), this, &ReportView::SelectAll)->setEnabled(LineCount() > 0);
  menu.exec(event->globalPos());
}

void ReportView::changeEvent(QEvent* event) {
  if (event) QAbstractScrollArea::changeEvent(event);
  if (!event || event->type() == QEvent::FontChange) {
    const QFontMetrics metrics(font());
    // The height is a divisor in VisibleLineCount and PositionAt, so it must never be 0.
    line_height_ = std::max(1, metrics.height());
    ascent_ = metrics.ascent();
    UpdateScrollRange();
    viewport()->update();
  }
}

void ReportView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // The caret is painted only while the view has focus, so gaining or losing focus needs a
  // repaint.
  viewport()->update();
}

void ReportView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

}  // namespace nj
