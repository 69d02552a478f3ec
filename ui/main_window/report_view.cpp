// The report memo: paints the visible lines of a LineList, with selection and copy.
#include "ui/main_window/report_view.h"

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
#include <string_view>

#include "ui/widgets/word_wrap.h"

namespace nj {

// The scroll bar counts rows of wrapped text, not pixels, hence the single step of 1. It is always
// shown so that the width for wrapping does not depend on the report's length.
ReportView::ReportView(QWidget* parent) : QAbstractScrollArea(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  verticalScrollBar()->setSingleStep(1);
  // Measures the font before anything else needs it: line_height_ is a divisor in VisibleLineCount
  // and PositionAt. The null event skips the base class's handler.
  changeEvent(nullptr);
}

// The pointer is dropped before Rewrap, which then sees no lines and leaves the wrap table empty.
void ReportView::Clear() {
  lines_ = nullptr;
  anchor_ = cursor_ = Position{};
  Rewrap();
  UpdateScrollRange();
  verticalScrollBar()->setValue(0);
  viewport()->update();
}

// Keeps only the pointer, so the list must live until the next Show or Clear. Lines changed in
// place are not wrapped anew by themselves; call Show again. The wrap table has to be rebuilt
// before the scroll range, which is computed from it.
void ReportView::Show(const LineList* lines) {
  lines_ = lines;
  anchor_ = cursor_ = Position{};
  Rewrap();
  UpdateScrollRange();
  verticalScrollBar()->setValue(0);
  viewport()->update();
}

qint64 ReportView::LineCount() const { return lines_ ? static_cast<qint64>(lines_->Count()) : 0; }

// A line out of range gives an empty string, which lets painting and key handling ask about an
// empty report.
QString ReportView::LineText(qint64 line) const {
  if (line < 0 || line >= LineCount()) return {};
  const std::string_view text = (*lines_)[static_cast<std::size_t>(line)];
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Line breaks stand between the list's lines only: none after the last, and none where a line is
// merely wrapped.
QString ReportView::PlainText() const {
  QString text;
  for (qint64 i = 0; i < LineCount(); ++i) {
    if (i) text += QLatin1Char('\n');
    text += LineText(i);
  }
  return text;
}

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

// INT_MAX is cut to the last line's length by Clamped, which also turns line -1 of an empty report
// into the start position. The view does not scroll, as MoveCursor is not involved.
void ReportView::SelectAll() {
  anchor_ = Position{};
  cursor_ = Clamped(Position{LineCount() - 1, INT_MAX});
  viewport()->update();
}

void ReportView::CopySelection() const {
  // Without a selection the clipboard keeps what it had.
  if (HasSelection()) QApplication::clipboard()->setText(SelectedText());
}

// The bar's value is a row; when the view starts in the middle of a wrapped line, this is that
// line.
qint64 ReportView::FirstVisibleLine() const { return RowAt(verticalScrollBar()->value()).line; }

int ReportView::WrapWidth() const { return viewport()->width() - 2 * kTextMargin; }

// Width of one UTF-16 unit. ascii_advance_ is above zero only for a fixed-pitch face, where
// printable ASCII needs no lookup; other characters are measured once and then kept in advances_
// until the font changes.
int ReportView::Advance(const QString& text, int i) const {
  const char16_t c = text.at(i).unicode();
  if (ascii_advance_ > 0 && c >= 0x20 && c < 0x7F) return ascii_advance_;
  // A character outside the basic plane is measured whole, on its first half.
  if (QChar::isHighSurrogate(c) && i + 1 < text.size())
    return fontMetrics().horizontalAdvance(text.mid(i, 2));
  // The second half of a pair adds nothing, since its first half was given the full width.
  if (QChar::isLowSurrogate(c) && i > 0 && text.at(i - 1).isHighSurrogate()) return 0;
  const auto known = advances_.constFind(c);
  if (known != advances_.constEnd()) return *known;
  const int advance = fontMetrics().horizontalAdvance(text.at(i));
  advances_.insert(c, advance);
  return advance;
}

std::vector<int> ReportView::RowStartsOf(const QString& text) const {
  return WrapRowStarts(
      static_cast<int>(text.size()), WrapWidth(),
      [&](int i) { return text.at(i) == QLatin1Char(' '); },
      [&](int i) { return Advance(text, i); });
}

// Only the fact that a line wraps is stored, not where, so the row starts are worked out again on
// each call. A line not in the table has the single start 0 and needs no measuring.
std::vector<int> ReportView::RowStarts(qint64 line) const {
  const auto wrapped = std::lower_bound(wrapped_.begin(), wrapped_.end(), line,
                                        [](const WrappedLine& w, qint64 l) { return w.line < l; });
  if (wrapped == wrapped_.end() || wrapped->line != line) return {0};
  return RowStartsOf(LineText(line));
}

namespace {

// Whether every character is printable ASCII (U+0020 to U+007E); a plain loop that vectorises.
bool PrintableAscii(const char* text, std::size_t size) {
  // Subtracting 0x20 as an unsigned byte folds both limits into one comparison: a blank gives 0
  // and 0x7E gives 0x5E, both inside, while 0x7F gives 0x5F and 0x1F wraps round to 0xFF, both
  // outside.
  unsigned char outside = 0;
  for (std::size_t i = 0; i < size; ++i)
    outside |= static_cast<unsigned char>(static_cast<unsigned char>(text[i]) - 0x20u) >= 0x5Fu;
  return outside == 0;
}

}  // namespace

void ReportView::Rewrap() {
  wrapped_.clear();
  const qint64 count = LineCount();
  if (count == 0) return;
  const int width = WrapWidth();
  // Printable ASCII in a fixed-pitch face is measured by its length, without a conversion. The
  // lines of a LineList lie one after another in one buffer, so a report is checked in one pass.
  const bool all_ascii =
      ascii_advance_ > 0 && PrintableAscii((*lines_)[0].data(), lines_->CharacterCount());
  qint64 extra_rows = 0;
  for (qint64 line = 0; line < count; ++line) {
    const std::string_view text = (*lines_)[static_cast<std::size_t>(line)];
    // The quick way out for a line that fits in one row: a single multiplication.
    if (all_ascii && static_cast<qint64>(text.size()) * ascii_advance_ <= width) continue;
    std::size_t rows;
    // One character outside ASCII anywhere turns all_ascii off, so each line is then checked
    // alone. In an ASCII line bytes and columns coincide, so it can be wrapped without making a
    // QString.
    if (ascii_advance_ > 0 && (all_ascii || PrintableAscii(text.data(), text.size()))) {
      rows = WrapRowStarts(
                 static_cast<int>(text.size()), width, [&](int i) { return text[i] == ' '; },
                 [&](int) { return ascii_advance_; })
                 .size();
    } else {
      rows = RowStartsOf(LineText(line)).size();
    }
    if (rows > 1) {
      extra_rows += static_cast<qint64>(rows) - 1;
      wrapped_.push_back({line, extra_rows});
    }
  }
}

// The last entry's running total covers the whole report: ten lines with entries {2, 2} and {5, 3}
// make 13 rows.
qint64 ReportView::RowCount() const {
  return LineCount() + (wrapped_.empty() ? 0 : wrapped_.back().extra_rows_through);
}

qint64 ReportView::FirstRowOf(qint64 line) const {
  const auto after = std::lower_bound(wrapped_.begin(), wrapped_.end(), line,
                                      [](const WrappedLine& w, qint64 l) { return w.line < l; });
  return line + (after == wrapped_.begin() ? 0 : std::prev(after)->extra_rows_through);
}

ReportView::Row ReportView::RowAt(qint64 row) const {
  // The last wrapped line that starts at or before the row.
  std::size_t low = 0, high = wrapped_.size();
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    const qint64 before = middle == 0 ? 0 : wrapped_[middle - 1].extra_rows_through;
    if (wrapped_[middle].line + before <= row) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low == 0) return Row{row, 0};
  const WrappedLine& w = wrapped_[low - 1];
  const qint64 before = low == 1 ? 0 : wrapped_[low - 2].extra_rows_through;
  const qint64 first = w.line + before;
  if (row <= first + (w.extra_rows_through - before))
    return Row{w.line, static_cast<int>(row - first)};
  return Row{row - w.extra_rows_through, 0};
}

// A column equal to a row's start belongs to that row, not to the end of the one before: with
// starts 0, 20 and 40, column 20 gives index 1.
qint64 ReportView::RowOf(Position position) const {
  const std::vector<int> starts = RowStarts(position.line);
  const auto index =
      std::upper_bound(starts.begin(), starts.end(), position.column) - starts.begin() - 1;
  return FirstRowOf(position.line) + std::max<qint64>(0, index);
}

// Counts whole rows only, and at least one, so that paging still moves in a very low view.
int ReportView::VisibleLineCount() const {
  return std::max(1, (viewport()->height() - 2 * kTextMargin) / line_height_);
}

// The largest value puts the last row at the bottom of the view; a report that fits gets the range
// 0 to 0. Rows are counted in 64 bits but the bar takes an int, hence the cap.
void ReportView::UpdateScrollRange() {
  const qint64 max = std::max<qint64>(0, RowCount() - VisibleLineCount());
  verticalScrollBar()->setRange(0, static_cast<int>(std::min<qint64>(max, INT_MAX)));
  verticalScrollBar()->setPageStep(VisibleLineCount());
}

// Measures the text before the column as one piece. For a wrapped line, pass the row's own text
// and a column counted from that row's start.
int ReportView::ColumnX(const QString& text, int column) const {
  return kTextMargin + fontMetrics().horizontalAdvance(text.left(column));
}

// The line is settled first because the column's limit is the length of that line. Callers rely on
// this to pass line -1 or column INT_MAX freely.
ReportView::Position ReportView::Clamped(Position position) const {
  if (LineCount() == 0) return Position{};
  position.line = std::clamp<qint64>(position.line, 0, LineCount() - 1);
  position.column =
      std::clamp(position.column, 0, static_cast<int>(LineText(position.line).size()));
  return position;
}

ReportView::Position ReportView::PositionAt(const QPoint& point) const {
  if (LineCount() == 0) return Position{};
  // Division truncates towards zero, so a point just above the margin would count as the first
  // row; the extra 1 makes it the row above. At a row height of 16, 5 pixels above the margin
  // gives 0 - 1 = -1.
  const int offset = (point.y() - kTextMargin) / line_height_ - (point.y() < kTextMargin ? 1 : 0);
  const qint64 row = std::clamp<qint64>(verticalScrollBar()->value() + offset, 0, RowCount() - 1);
  const Row at = RowAt(row);
  const QString text = LineText(at.line);
  const std::vector<int> starts = RowStarts(at.line);
  const int begin = starts[at.index];
  const int end = at.index + 1 < static_cast<int>(starts.size()) ? starts[at.index + 1]
                                                                 : static_cast<int>(text.size());
  const QFontMetrics metrics = fontMetrics();
  int x = kTextMargin;
  int column = begin;
  // The cursor goes to the nearer side of a character: with one 8 pixels wide, 3 pixels in is
  // before it and 5 pixels in is after it.
  for (; column < end; ++column) {
    const int advance = metrics.horizontalAdvance(text.at(column));
    if (point.x() < x + advance / 2) break;
    x += advance;
  }
  return Position{at.line, column};
}

// Keeping the anchor extends the selection, moving it along empties it. The anchor copies the
// clamped cursor, not the raw target, so both ends stay inside the text.
void ReportView::MoveCursor(Position to, bool keep_anchor) {
  cursor_ = Clamped(to);
  if (!keep_anchor) anchor_ = cursor_;
  EnsureCursorVisible();
  viewport()->update();
}

// Scrolls no further than needed. With the bar at 10 and five rows visible, a cursor on row 17
// sets it to 17 - 5 + 1 = 13, which makes 17 the last whole row.
void ReportView::EnsureCursorVisible() {
  QScrollBar* bar = verticalScrollBar();
  const qint64 row = RowOf(cursor_);
  if (row < bar->value()) {
    bar->setValue(static_cast<int>(row));
  } else if (row >= bar->value() + VisibleLineCount()) {
    bar->setValue(static_cast<int>(row - VisibleLineCount() + 1));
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
  const qint64 first_row = verticalScrollBar()->value();
  // One row more than fits, for the part of a row that shows at the bottom.
  const qint64 last_row = std::min(RowCount(), first_row + VisibleLineCount() + 1);
  // No row is numbered -1, so without the focus no cursor is drawn.
  const qint64 cursor_row = hasFocus() ? RowOf(cursor_) : -1;
  Row at = RowAt(first_row);
  QString text = LineText(at.line);
  std::vector<int> starts = RowStarts(at.line);
  for (qint64 row = first_row; row < last_row; ++row) {
    // Text and row starts are fetched only on reaching a new line, not for every row of a wrapped
    // one.
    if (at.index == static_cast<int>(starts.size())) {
      at = Row{at.line + 1, 0};
      text = LineText(at.line);
      starts = RowStarts(at.line);
    }
    const bool last_of_line = at.index + 1 == static_cast<int>(starts.size());
    const int begin = starts[at.index];
    const int end = last_of_line ? static_cast<int>(text.size()) : starts[at.index + 1];
    const QString shown = text.mid(begin, end - begin);
    const int top = kTextMargin + static_cast<int>(row - first_row) * line_height_;
    painter.setPen(colors.color(QPalette::Text));
    painter.drawText(kTextMargin, top + ascent_, shown);
    if (selection && at.line >= from.line && at.line <= to.line) {
      // Cuts the selection to this row's columns. For a row from 20 to 40 and a selection from
      // column 25 into a later line, 25 to 40 is highlighted.
      const int selected_begin = std::max(begin, at.line == from.line ? from.column : 0);
      const int selected_end =
          std::min(end, at.line == to.line ? to.column : static_cast<int>(text.size()));
      // A selected line break shows as one blank's width after the line's last row.
      const bool line_break = last_of_line && at.line != to.line;
      // The second condition serves an empty line inside the selection: both ends are 0, yet its
      // line break must show.
      if (selected_begin < selected_end || (line_break && selected_begin <= selected_end)) {
        const int x1 = ColumnX(shown, selected_begin - begin);
        const int x2 = ColumnX(shown, selected_end - begin) +
                       (line_break ? fontMetrics().horizontalAdvance(' ') : 0);
        painter.fillRect(QRect(x1, top, x2 - x1, line_height_), colors.color(QPalette::Highlight));
        painter.setPen(colors.color(QPalette::HighlightedText));
        // The selected part is drawn again over the highlight, which has just covered the normal
        // text.
        painter.drawText(x1, top + ascent_,
                         shown.mid(selected_begin - begin, selected_end - selected_begin));
      }
    }
    if (row == cursor_row) {
      const int x = ColumnX(shown, cursor_.column - begin);
      painter.fillRect(QRect(x, top, 1, line_height_), colors.color(QPalette::Text));
    }
    ++at.index;
  }
}

void ReportView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A new width moves the wrap points and with them the number of rows; a new height alone changes
  // how many are visible.
  Rewrap();
  UpdateScrollRange();
}

// Works out a target that may lie outside the text and leaves MoveCursor to clamp it; Shift keeps
// the anchor.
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
  Position to = cursor_;
  switch (event->key()) {
    // Up, Down and the page keys count lines of the list, not wrapped rows. The column is kept as
    // far as the new line reaches: from column 12 to a line of five characters, it becomes 5.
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
      // At a line's start the cursor goes to the end of the previous line, where INT_MAX is cut to
      // its length; at the very start it stays.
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
      // Other keys go to the base class, and returning here leaves cursor and selection as they
      // are.
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  MoveCursor(to, shift);
}

void ReportView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  MoveCursor(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void ReportView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  const QPoint point = event->position().toPoint();
  QScrollBar* bar = verticalScrollBar();
  // Outside the view each mouse move scrolls by one row. This comes before PositionAt, which reads
  // the bar and so finds the row now under the pointer.
  if (point.y() < 0) bar->setValue(bar->value() - 1);
  if (point.y() > viewport()->height()) bar->setValue(bar->value() + 1);
  MoveCursor(PositionAt(point), true);
}

void ReportView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}

// Selects the whole line of the list, even when it is wrapped over several rows. dragging_ is not
// set, so moving the mouse afterwards leaves the selection alone.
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
  // Also entered with the constructor's null event. The new measures must be in place before
  // Rewrap, which reads them.
  if (!event || event->type() == QEvent::FontChange) {
    const QFontMetrics metrics(font());
    line_height_ = std::max(1, metrics.height());
    ascent_ = metrics.ascent();
    // These widths belong to the old font.
    advances_.clear();
    // The blank's width is taken as the common one, and the first printable character that differs
    // sets it to 0 and ends the loop. Zero means a proportional face, so every character is then
    // measured.
    ascii_advance_ = metrics.horizontalAdvance(QLatin1Char(' '));
    for (char c = 0x21; c < 0x7F && ascii_advance_ > 0; ++c) {
      if (metrics.horizontalAdvance(QLatin1Char(c)) != ascii_advance_) ascii_advance_ = 0;
    }
    Rewrap();
    UpdateScrollRange();
    viewport()->update();
  }
}

void ReportView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // The cursor is drawn only with the focus, so gaining or losing it needs a repaint.
  viewport()->update();
}

void ReportView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

}  // namespace nj
