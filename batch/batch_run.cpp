// The batch front end's CommandView: the window's fields become a small table of texts, the
// memo and the selector have nothing to show, and the import's chart is not drawn (a chart is
// drawn only when asked for, after the analysis).
#include "batch/batch_run.h"

#include <QGuiApplication>
#include <map>
#include <new>
#include <ostream>

#include "cli/program_exit.h"
#include "platform/error.h"
#include "platform/file_write.h"
#include "presentation/chart.h"
#include "presentation/commands.h"
#include "presentation/text_export.h"
#include "qtfont/qt_font_backend.h"

namespace nj {
namespace {

class BatchView : public CommandView {
 public:
  explicit BatchView(const BatchOptions& options) {
    texts_[Field::Edit1] = options.period;
    texts_[Field::Edit2] = options.dt;
    texts_[Field::Edit3] = options.damping;
    texts_[Field::Edit9] = options.scale;
  }
  std::string FieldText(Field field) override { return texts_[field]; }
  void SetFieldText(Field field, const std::string& text) override { texts_[field] = text; }
  void ClearMemo() override {}
  void SelectFirstSeries() override {}
  void DRAW_IMAGE(std::int32_t) override {}
  // There is no memo to show ReportLines in: the report, when asked for, is written straight
  // from the state once the texts are out.
  void print_report() override {}

 private:
  std::map<Field, std::string> texts_;
};

class StreamSink : public ByteSink {
 public:
  explicit StreamSink(std::ostream& out) : out_(out) {}
  // A failed write ends the report at once rather than after the rest is made.
  void Write(std::string_view bytes) override {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out_) throw Error(kStreamWriteError);
  }

 private:
  std::ostream& out_;
};

// Qt's own diagnostics (missing runtime folders and the like) are not the program's output.
void DropQtMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

void DrawAndSaveChart(const AnalysisState& state, std::int32_t KI, const std::string& path) {
  // Glyphs come from Qt's font engine; the offscreen platform needs no display server.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(DropQtMessage);
  int argc = 1;
  char name[] = "nj-sdof-batch";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  QtFontBackend font;
  ChartPicture picture(font);
  DRAW_IMAGE(picture, kChartWidth, kChartHeight, state, KI);
  SavePicture(picture, path);
}

// Runs `step`; memory running out in it is reported as what was being done.
template <typename Step>
void Doing(const std::string& what, Step&& step) {
  try {
    step();
  } catch (const std::bad_alloc&) {
    throw Error(cli::NotEnoughMemory(what));
  }
}

}  // namespace

void RunBatch(const BatchOptions& options, AnalysisState& state, std::ostream& out) {
  BatchView view(options);
  if (options.open)
    Doing("reading the record \"" + *options.open + "\"",
          [&] { RunOpenCommand(state, view, *options.open); });
  else
    Doing("importing the record \"" + options.record + "\"",
          [&] { RunImportCommand(state, view, options.record); });
  Doing("the analysis", [&] { RunAnalysisCommand(state, view); });
  out << "Nstep: " << view.FieldText(Field::Edit4) << '\n'
      << "Duration: " << view.FieldText(Field::Edit10) << '\n'
      << "GMMax: " << view.FieldText(Field::Edit8) << '\n'
      << "GMMin: " << view.FieldText(Field::Edit7) << '\n'
      << "PeakDisp: " << view.FieldText(Field::Edit5) << '\n'
      << "PeakVel: " << view.FieldText(Field::Edit11) << '\n'
      << "PeakAcc: " << view.FieldText(Field::Edit6) << '\n';
  // The texts go out first, also when the report goes to /dev/stdout by its name.
  out.flush();
  if (!out) throw Error(kStreamWriteError);
  if (options.report) {
    Doing("the report", [&] {
      if (*options.report == "-") {
        StreamSink sink(out);
        WriteReportText(state, sink);
      } else {
        ExportReport(state, *options.report);
      }
    });
  }
  out.flush();
  if (!out) throw Error(kStreamWriteError);
  if (options.chart)
    Doing("the chart", [&] { DrawAndSaveChart(state, options.series, *options.chart); });
}

}  // namespace nj
