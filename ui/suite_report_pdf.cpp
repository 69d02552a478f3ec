// Laying out the suite report on one A4 page: millimetres turned into the writer's device
// units, rows of text cut to their column with an ellipsis rather than wrapped onto more pages.
#include "ui/suite_report_pdf.h"

#include <qcustomplot.h>

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "platform/error.h"
#include "ui/suite_texts.h"

namespace nj {

namespace {

// Draws the report from top to bottom onto a single PDF page. A cursor y, in device units, is
// shared by the line and table helpers: each draws at y and moves it down by the height used, so
// the order of calls is the order on the page. Only the footer ignores the cursor and is placed
// from the bottom edge. No second page is ever begun, so the content has to fit on one. Failures
// to open, finish or find the file end in an Error.
QFont ReportFont(double points, bool bold = false) {
  QFont font(QStringLiteral("WenQuanYi Micro Hei"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace

void WriteSuiteReportPdf(const QString& path, const SuiteReportPage& page) {
  const auto fail = [&] {
    throw Error("无法写入文档 Cannot write the document \"" + path.toStdString() + "\"");
  };
  {
    // The writer and painter live in an inner block, so both are gone before the file is checked
    // at the end.
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(page.title);
    writer.setCreator(QStringLiteral("nj-sdof"));
    // The chart is drawn by QCustomPlot onto the same painter: one of its own kind.
    QCPPainter painter;
    if (!painter.begin(&writer)) fail();
    // Each setMode call adds a flag: together they keep QCustomPlot's output as vectors and stop
    // it from using cached pixmaps.
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    const QRect area = painter.viewport();
    // Device units per millimetre: 300 / 25.4 is about 11.8, so the 180 mm between the side
    // margins are about 2126 units.
    const double mm = writer.resolution() / 25.4;
    const int width = area.width();
    int y = 0;

    const auto line = [&](const QString& text, const QFont& font, QColor color = Qt::black) {
      painter.setFont(font);
      painter.setPen(color);
      // Measured against the writer, since metrics for the screen would be in another resolution
      // and would cut the text at the wrong place.
      const QFontMetrics metrics(font, &writer);
      painter.drawText(QRect(0, y, width, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       metrics.elidedText(text, Qt::ElideRight, width));
      y += metrics.height();
    };
    line(page.title, ReportFont(14, true));
    y += static_cast<int>(1.5 * mm);
    for (const QString& text : page.header_lines) line(text, ReportFont(8.5));
    y += static_cast<int>(2 * mm);

    if (page.plot) {
      // The chart drawn at screen size and scaled into 85 mm of height.
      const int plot_w = 900, plot_h = 420;
      const int target_h = static_cast<int>(85 * mm);
      // The smaller ratio keeps the chart's shape: about 2126 / 900 = 2.36 against 1003 / 420 =
      // 2.39, so here the width decides and the chart is about 992 units high.
      const double scale =
          std::min(static_cast<double>(width) / plot_w, static_cast<double>(target_h) / plot_h);
      // Without save and restore the shift and scale would also apply to the text and tables
      // below.
      painter.save();
      painter.translate(0, y);
      painter.scale(scale, scale);
      page.plot->toPainter(&painter, plot_w, plot_h);
      painter.restore();
      y += static_cast<int>(plot_h * scale) + static_cast<int>(3 * mm);
    }

    // The table: equal columns after a wider first one.
    const auto table = [&](const QStringList& headers, const std::vector<QStringList>& rows,
                           const std::vector<QColor>& backgrounds, double first_share,
                           bool left_all) {
      const int columns = static_cast<int>(headers.size());
      if (columns == 0) return;
      const QFont font = ReportFont(7.5);
      const QFont bold = ReportFont(7.5, true);
      const QFontMetrics metrics(font, &writer);
      const int row_h = metrics.height() + static_cast<int>(0.8 * mm);
      const int first_w = static_cast<int>(width * first_share);
      // With five columns and a first share of 0.16, the first is 340 units wide and the others
      // (2126 - 340) / 4 = 446. A single column skips the division by zero.
      const int other_w = columns > 1 ? (width - first_w) / (columns - 1) : 0;
      const auto x_of = [&](int c) { return c == 0 ? 0 : first_w + (c - 1) * other_w; };
      const auto w_of = [&](int c) { return c == 0 ? first_w : other_w; };
      // Cells wrap at word boundaries: a row is as tall as its tallest cell.
      const auto row = [&](const QStringList& cells, const QFont& f, const QColor& background) {
        const int pad = static_cast<int>(0.6 * mm);
        const QFontMetrics row_metrics(f, &writer);
        int h = row_h;
        // A row shorter than the headers leaves its last cells blank, and surplus cells are not
        // drawn. The measuring uses the same inner width and wrap flags as the drawing; if they
        // differed, text could overrun its row.
        for (int c = 0; c < columns && c < cells.size(); ++c)
          h = std::max(h, row_metrics
                                  .boundingRect(QRect(0, 0, w_of(c) - 2 * pad, 100000),
                                                Qt::TextWordWrap | Qt::TextWrapAnywhere, cells[c])
                                  .height() +
                              static_cast<int>(0.8 * mm));
        // Filled before the text, which it would otherwise cover; an invalid colour means no fill.
        if (background.isValid()) painter.fillRect(QRect(0, y, width, h), background);
        painter.setFont(f);
        painter.setPen(Qt::black);
        for (int c = 0; c < columns && c < cells.size(); ++c) {
          const QRect cell(x_of(c) + pad, y, w_of(c) - 2 * pad, h);
          const Qt::Alignment align = c == 0 || left_all ? Qt::AlignLeft : Qt::AlignRight;
          painter.drawText(cell, align | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextWrapAnywhere,
                           cells[c]);
        }
        painter.setPen(QPen(QColor(180, 180, 180), 0));
        painter.drawLine(QLineF(0, y + h, width, y + h));
        y += h;
      };
      row(headers, bold, QColor(230, 230, 230));
      for (std::size_t r = 0; r < rows.size(); ++r)
        row(rows[r], font, r < backgrounds.size() ? backgrounds[r] : QColor());
    };
    line(QString::fromUtf8(suite_texts::kReportRecords), ReportFont(10, true));
    // With no backgrounds given, the record rows are left unfilled.
    table(page.table_headers, page.table_rows, {}, 0.16, false);
    y += static_cast<int>(3 * mm);

    line(QString::fromUtf8(suite_texts::kReportChecks), ReportFont(10, true));
    std::vector<QStringList> check_rows;
    std::vector<QColor> check_colors;
    for (const auto& check : page.checks) {
      check_rows.push_back(
          {check.rule, check.result,
           QString::fromUtf8(check.pass ? suite_texts::kPass : suite_texts::kFail)});
      // Pushed in step with check_rows, because table pairs rows and colours by index.
      check_colors.push_back(check.pass ? QColor(210, 245, 210) : QColor(250, 205, 205));
    }
    QStringList check_headers;
    for (const char* column : suite_texts::kChecksColumns)
      check_headers << QString::fromUtf8(column);
    table(check_headers, check_rows, check_colors, 0.56, true);
    y += static_cast<int>(2 * mm);
    for (const QString& note : page.notes) line(note, ReportFont(7.5), QColor(90, 90, 90));

    painter.setFont(ReportFont(7));
    painter.setPen(QColor(110, 110, 110));
    painter.drawText(
        QRect(0, area.height() - static_cast<int>(5 * mm), width, static_cast<int>(5 * mm)),
        Qt::AlignRight | Qt::AlignBottom, page.footer);
    if (!painter.end()) fail();
  }
  // A last test on the disk: a missing or empty file counts as a failure even if the painter
  // reported none.
  if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0) fail();
}

}  // namespace nj
