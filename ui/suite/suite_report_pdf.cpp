// Laying out the suite report on A4 pages: millimetres turned into the writer's device units,
// the layout run twice (first to count the pages, then to draw them with "page i of n").
#include "ui/suite/suite_report_pdf.h"

#include <qcustomplot.h>

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "platform/error.h"

namespace nj {

namespace {

QFont ReportFont(double points, bool bold = false) {
  QFont font(QStringLiteral("WenQuanYi Micro Hei"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// Lines break between words, and inside a word only when it is longer than the line.
QTextOption Wrapping(Qt::Alignment alignment) {
  QTextOption option(alignment);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  return option;
}

// One pass of the layout; draws only when `painter` is set.
class Layout {
 public:
  Layout(QPdfWriter& writer, QCPPainter* painter, const SuiteReportPage& page, int pages)
      : writer_(writer), painter_(painter), page_(page), pages_(pages) {
    mm_ = writer.resolution() / 25.4;
    const QRect area = writer.pageLayout().paintRectPixels(writer.resolution());
    width_ = area.width();
    // The footer's band at the foot of each page.
    bottom_ = area.height() - static_cast<int>(8 * mm_);
  }

  int Run() {
    Text(page_.title, ReportFont(15, true), Qt::black);
    Gap(2);
    Fields();
    Gap(3);
    for (const SuiteReportTable& t : page_.tables) {
      Table(t);
      Gap(4);
    }
    Chart();
    Table(page_.checks);
    Gap(2);
    if (!page_.summary.isEmpty()) Text(page_.summary, ReportFont(9.5, true), Qt::black);
    Gap(2);
    for (const QString& note : page_.notes) Text(note, ReportFont(7.5), QColor(90, 90, 90));
    Gap(3);
    if (!page_.command_line.isEmpty()) {
      Text(page_.command_title, ReportFont(10, true), Qt::black);
      Text(page_.command_line, ReportFont(7.5), Qt::black);
    }
    Footer();
    return page_number_;
  }

 private:
  int Px(double millimetres) const { return static_cast<int>(millimetres * mm_); }
  void Gap(double millimetres) { y_ += Px(millimetres); }

  // Room for `height` on this page, else a new page.
  void Need(int height) {
    if (y_ + height <= bottom_ || y_ == 0) return;
    Footer();
    if (painter_) writer_.newPage();
    ++page_number_;
    y_ = 0;
  }

  void Footer() {
    if (!painter_) return;
    painter_->setFont(ReportFont(7));
    painter_->setPen(QColor(110, 110, 110));
    const QRect band(0, bottom_ + Px(3), width_, Px(5));
    painter_->drawText(band, Qt::AlignLeft | Qt::AlignBottom, page_.footer);
    painter_->drawText(band, Qt::AlignRight | Qt::AlignBottom,
                       page_.page_format.arg(page_number_).arg(pages_));
  }

  int Height(const QString& text, const QFont& font, int width) const {
    QTextLayout layout(text, font, &writer_);
    layout.setTextOption(Wrapping(Qt::AlignLeft));
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      height += line.height();
    }
    layout.endLayout();
    return static_cast<int>(std::ceil(height));
  }

  void Draw(const QRect& box, const QString& text, Qt::Alignment alignment) {
    painter_->drawText(QRectF(box), text, Wrapping(alignment));
  }

  // A paragraph, wrapped to the width.
  void Text(const QString& text, const QFont& font, const QColor& color) {
    const int h = Height(text, font, width_) + Px(0.8);
    Need(h);
    if (painter_) {
      painter_->setFont(font);
      painter_->setPen(color);
      Draw(QRect(0, y_, width_, h), text, Qt::AlignLeft | Qt::AlignTop);
    }
    y_ += h;
  }

  // Label: value lines, the labels in a column of their own.
  void Fields() {
    const QFont bold = ReportFont(8.5, true), font = ReportFont(8.5);
    const int label_w = Px(32), value_w = width_ - label_w;
    for (const auto& [label, value] : page_.fields) {
      const int h = std::max(Height(label, bold, label_w), Height(value, font, value_w)) + Px(1);
      Need(h);
      if (painter_) {
        painter_->setPen(Qt::black);
        painter_->setFont(bold);
        Draw(QRect(0, y_, label_w, h), label, Qt::AlignLeft | Qt::AlignTop);
        painter_->setFont(font);
        Draw(QRect(label_w, y_, value_w, h), value, Qt::AlignLeft | Qt::AlignTop);
      }
      y_ += h;
    }
  }

  void Table(const SuiteReportTable& t) {
    const int columns = static_cast<int>(t.headers.size());
    if (columns == 0) return;
    std::vector<int> x(columns + 1, 0);
    for (int c = 0; c < columns; ++c) {
      const double share = c < static_cast<int>(t.shares.size()) ? t.shares[c] : 1.0 / columns;
      x[c + 1] = x[c] + static_cast<int>(share * width_);
    }
    x[columns] = width_;
    const int pad = Px(0.7);
    const QFont font = ReportFont(7), bold = ReportFont(7, true);
    const auto height = [&](const QStringList& cells, const QFont& f) {
      int h = 0;
      for (int c = 0; c < columns && c < cells.size(); ++c)
        h = std::max(h, Height(cells[c], f, x[c + 1] - x[c] - 2 * pad));
      return h + Px(1.2);
    };
    const auto row = [&](const QStringList& cells, const QFont& f, const QColor& background,
                         int h) {
      if (!painter_) {
        y_ += h;
        return;
      }
      if (background.isValid()) painter_->fillRect(QRect(0, y_, width_, h), background);
      painter_->setFont(f);
      painter_->setPen(Qt::black);
      for (int c = 0; c < columns && c < cells.size(); ++c) {
        const bool right = c < static_cast<int>(t.right_aligned.size()) && t.right_aligned[c];
        // Vertically centred: the text's own height, placed in the middle of the row.
        const int w = x[c + 1] - x[c] - 2 * pad;
        const int text_h = Height(cells[c], f, w);
        Draw(QRect(x[c] + pad, y_ + (h - text_h) / 2, w, text_h), cells[c],
             (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
      }
      painter_->setPen(QPen(QColor(170, 170, 170), 0));
      painter_->drawLine(QLineF(0, y_ + h, width_, y_ + h));
      y_ += h;
    };
    const int header_h = height(t.headers, bold);
    const int title_h = Height(t.title, ReportFont(10, true), width_) + Px(1);
    // The title, the header and the first row stay together.
    Need(title_h + header_h + (t.rows.empty() ? 0 : height(t.rows[0], font)));
    Text(t.title, ReportFont(10, true), Qt::black);
    row(t.headers, bold, QColor(228, 228, 228), header_h);
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
      const int h = height(t.rows[r], font);
      if (y_ + h > bottom_) {
        Need(bottom_);  // a new page, the header again
        row(t.headers, bold, QColor(228, 228, 228), header_h);
      }
      row(t.rows[r], font, r < t.backgrounds.size() ? t.backgrounds[r] : QColor(), h);
    }
  }

  // The chart at a screen size of its own, scaled to the page's width.
  void Chart() {
    if (!page_.plot) return;
    constexpr int kPlotW = 1000, kPlotH = 560;
    const double scale = static_cast<double>(width_) / kPlotW;
    const int h = static_cast<int>(kPlotH * scale);
    const int title_h = Height(page_.chart_title, ReportFont(10, true), width_) + Px(1);
    Need(title_h + h);
    Text(page_.chart_title, ReportFont(10, true), Qt::black);
    if (painter_) {
      painter_->save();
      painter_->translate(0, y_);
      painter_->scale(scale, scale);
      page_.plot->toPainter(painter_, kPlotW, kPlotH);
      painter_->restore();
    }
    y_ += h + Px(4);
  }

  QPdfWriter& writer_;
  QCPPainter* painter_;
  const SuiteReportPage& page_;
  int pages_;
  double mm_ = 1;
  int width_ = 0, bottom_ = 0, y_ = 0;
  int page_number_ = 1;
};

}  // namespace

int WriteSuiteReportPdf(const QString& path, const SuiteReportPage& page) {
  const auto fail = [&] {
    throw Error("无法写入文档 Cannot write the document \"" + path.toStdString() + "\"");
  };
  int pages = 0;
  {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(page.title);
    writer.setCreator(QStringLiteral("nj-sdof"));
    pages = Layout(writer, nullptr, page, 0).Run();
    // The chart is drawn by QCustomPlot onto the same painter: one of its own kind.
    QCPPainter painter;
    if (!painter.begin(&writer)) fail();
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    Layout(writer, &painter, page, pages).Run();
    if (!painter.end()) fail();
  }
  if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0) fail();
  return pages;
}

}  // namespace nj
