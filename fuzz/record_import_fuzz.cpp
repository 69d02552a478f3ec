// Fuzz target: a record file through the import, the analysis, the report and the chart, the
// way nj-sdof-batch runs them. The first byte picks the four field texts; the rest is the
// record file. An nj::Error is a message the program shows, not a fault; anything else that
// escapes, and any INF or NaN left in the analysis state, is.
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/analysis_state.h"
#include "platform/error.h"
#include "platform/fixed_font.h"
#include "platform/line_list.h"
#include "presentation/chart.h"
#include "presentation/commands.h"
#include "presentation/response_report.h"
#include "presentation/text_export.h"

namespace {

// Field texts that reach the ordinary paths and the failing ones (overflow, negative damping).
const char* const kPeriods[] = {"1.9264", "0.02", "5", "1E-5"};
const char* const kSteps[] = {"0.02", "0.005", "1E-4", "1"};
const char* const kDampings[] = {"0.05", "0", "0.99", "-0.05"};
const char* const kScales[] = {"1000", "1", "1E300", "-9.81"};

class FuzzView : public nj::CommandView {
 public:
  FuzzView(nj::AnalysisState& state, std::uint8_t choice) : state_(state), font_(6, 12) {
    texts_[nj::Field::Edit1] = kPeriods[choice & 3];
    texts_[nj::Field::Edit2] = kSteps[(choice >> 2) & 3];
    texts_[nj::Field::Edit3] = kDampings[(choice >> 4) & 3];
    texts_[nj::Field::Edit9] = kScales[(choice >> 6) & 3];
  }
  std::string FieldText(nj::Field field) override { return texts_[field]; }
  void SetFieldText(nj::Field field, const std::string& text) override { texts_[field] = text; }
  void ClearMemo() override {}
  void SelectFirstSeries() override {}
  void DRAW_IMAGE(std::int32_t KI) override {
    nj::ChartPicture picture(font_);
    nj::DRAW_IMAGE(picture, 531, 299, state_, KI);
  }
  void print_report() override {
    nj::LineList lines;
    nj::BuildReport(state_, lines);
    report_size_ += nj::ReportFileBytes(lines).size();
  }

 private:
  nj::AnalysisState& state_;
  nj::FixedFont font_;
  std::map<nj::Field, std::string> texts_;
  std::size_t report_size_ = 0;
};

void RequireFinite(double value, const char* name) {
  if (std::isfinite(value)) return;
  std::fprintf(stderr, "%s holds %g\n", name, value);
  std::abort();
}

void RequireFinite(const nj::Series& series, const char* name) {
  for (std::int32_t i = 0; i < series.Length(); ++i) RequireFinite(series[i], name);
}

// Nothing the state holds may be INF or NaN, whether the commands succeeded or failed.
void RequireFiniteState(const nj::AnalysisState& s) {
#define NJ_FINITE(member) RequireFinite(s.member, #member)
  NJ_FINITE(Omega);
  NJ_FINITE(Omega2);
  NJ_FINITE(XiOmega);
  NJ_FINITE(Damping);
  NJ_FINITE(OmegaD);
  NJ_FINITE(OmegaDdt);
  NJ_FINITE(dt);
  NJ_FINITE(ExpTerm);
  NJ_FINITE(CosTerm);
  NJ_FINITE(SinTerm);
  NJ_FINITE(A11);
  NJ_FINITE(A12);
  NJ_FINITE(A21);
  NJ_FINITE(A22);
  NJ_FINITE(SinBracket);
  NJ_FINITE(CosBracket);
  NJ_FINITE(SinInt);
  NJ_FINITE(CosInt);
  NJ_FINITE(SinIntPrev);
  NJ_FINITE(CosIntPrev);
  NJ_FINITE(SinIntCur);
  NJ_FINITE(CosIntCur);
  NJ_FINITE(B11);
  NJ_FINITE(B12);
  NJ_FINITE(B21);
  NJ_FINITE(B22);
  NJ_FINITE(Acc);
  NJ_FINITE(Vel);
  NJ_FINITE(Disp);
  NJ_FINITE(GM);
  NJ_FINITE(Time);
  NJ_FINITE(CurDisp);
  NJ_FINITE(PeakAcc);
  NJ_FINITE(PeakVel);
  NJ_FINITE(PeakDisp);
  NJ_FINITE(PrevVel);
  NJ_FINITE(PrevDisp);
  NJ_FINITE(GMCur);
  NJ_FINITE(GMPrev);
  NJ_FINITE(CurVel);
  NJ_FINITE(CurAcc);
  NJ_FINITE(ScaleFactor);
  NJ_FINITE(GMMax);
  NJ_FINITE(GMMin);
  NJ_FINITE(Duration);
#undef NJ_FINITE
}

// The record lives in an in-memory file, read through its /proc name as the import reads a
// file of the disk.
int RecordFile() {
  static const int fd = memfd_create("GM1.TXT", 0);
  if (fd < 0) std::abort();
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int fd = RecordFile();
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data + 1, size - 1, 0) != static_cast<ssize_t>(size - 1))
    std::abort();
  const std::string path = "/proc/self/fd/" + std::to_string(fd);

  nj::AnalysisState state;
  FuzzView view(state, data[0]);
  try {
    nj::RunImportCommand(state, view, path);
    RequireFiniteState(state);
    nj::RunAnalysisCommand(state, view);
    RequireFiniteState(state);
    view.DRAW_IMAGE(static_cast<std::int32_t>(2 + size % 3));  // one of the responses
  } catch (const nj::Error&) {
    // A message the program would show.
  }
  RequireFiniteState(state);
  return 0;
}
