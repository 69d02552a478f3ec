// Generated and matched records in the suite window on the offscreen platform: the records
// written are the synthesis engine's, bit for bit, and join the suite with their origin.
#include "ui/suite/suite_synthesis.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/format_settings.h"
#include "records/record_reader.h"
#include "ui/suite/suite_window.h"

namespace nj {
namespace {

// The window and the direct engine calls share the spectrum parsed from this text, so a change
// here moves both sides of the comparisons together.
constexpr const char* kTarget = "gb50011,intensity=8,level=frequent,site=II,group=1";

// Gives each test a window holding copies of two example records, with target and periods set and
// the first match waited for. SYN1 is row 0 and SYN2 row 1.
class SuiteSynthesisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator(".");
    ASSERT_TRUE(dir_.isValid());
    for (const char* name : {"SYN1.AT2", "SYN2.AT2"}) {
      const QString path = dir_.filePath(QString::fromLatin1(name));
      ASSERT_TRUE(QFile::copy(QStringLiteral(NJ_TEST_DATA "/../../examples/suite/") + name, path));
      paths_ << path;
    }
    target_ = std::make_shared<const TargetSpectrum>(TargetSpectrum::Parse(kTarget));
    window_ = std::make_unique<SuiteWindow>();
    window_->SetTarget(target_);
    window_->PeriodsEdit->setText(QStringLiteral("1.0 0.5"));
    window_->AddRecords(paths_);
    Wait();
  }
  // Waits in the order the work is handed on: the synthesis job, then the window's own match, then
  // events still queued. qWaitFor turns the event loop while it polls, returns at once when no job
  // runs, and gives up after 120000 ms, two minutes.
  void Wait() {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window_->Synthesis->Busy(); }, 120000));
    window_->WaitForFinished();
    QApplication::processEvents();
  }
  // Finds the first entry by file name alone, null when none has it. The pointer looks into the
  // window's entries and dangles once they are reallocated or the window is replaced.
  const SuiteEntry* Entry(const std::string& file_name) const {
    for (const SuiteEntry& entry : window_->Entries())
      if (QFileInfo(QString::fromStdString(entry.path)).fileName().toStdString() == file_name)
        return &entry;
    return nullptr;
  }
  // The origin the suite takes for a record (its file's, unless given in the window).
  SuiteOrigin OriginOf(const SuiteEntry* entry) const {
    // The row is the pointer's distance from the first entry, so `entry` must be non-null and
    // point into this window's current entries; the third entry gives row 2.
    const std::vector<SuiteOrigin> origins = window_->EntryOrigins();
    return origins.at(static_cast<std::size_t>(entry - window_->Entries().data()));
  }

  QTemporaryDir dir_;
  QStringList paths_;
  std::shared_ptr<const TargetSpectrum> target_;
  // Declared last so that it is destroyed first, while the folder its records lie in still exists.
  std::unique_ptr<SuiteWindow> window_;
};

TEST_F(SuiteSynthesisTest, GeneratedRecordsJoinTheSuiteMarkedArtificial) {
  GenerateRequest request;
  request.count = 2;
  request.seed = 3;
  request.settings.duration = 20;
  request.settings.dt = 0.02;
  request.folder = dir_.path().toStdString();
  window_->Synthesis->Generate(request);
  EXPECT_TRUE(window_->Synthesis->Busy());
  Wait();
  // Seeds count up from the request's: seed 3 and count 2 give ART_seed3.AT2 and ART_seed4.AT2.
  for (std::uint64_t seed : {3, 4}) {
    const SynthesisResult expected = GenerateArtificialRecord(*target_, request.settings, seed);
    const std::string name = "ART_seed" + std::to_string(seed) + ".AT2";
    const SuiteEntry* entry = Entry(name);
    // The engine's own verdict picks the branch: a record it does not accept must be absent from
    // the suite and named in the note as not written.
    if (!expected.match.accepted) {
      EXPECT_EQ(entry, nullptr);
      EXPECT_TRUE(window_->Synthesis->Note().contains(QStringLiteral("not written")));
      continue;
    }
    ASSERT_NE(entry, nullptr) << name << " " << window_->Synthesis->Note().toStdString();
    EXPECT_EQ(OriginOf(entry), RecordOrigin::kArtificial);
    EXPECT_TRUE(entry->ticked);
    const Record written = ReadRecordFile(entry->path);
    EXPECT_EQ(written.origin, RecordOrigin::kArtificial);
    EXPECT_EQ(written.origin_note, ArtificialNote(*target_, seed, expected.match));
    EXPECT_EQ(written.unit, AccelerationUnit::kG);
    EXPECT_EQ(written.dt, 0.02);
    ASSERT_EQ(written.samples.size(), expected.samples.size());
    // Exact equality, so the file's text must carry enough digits to read back as the same double.
    for (std::size_t i = 0; i < expected.samples.size(); ++i)
      ASSERT_EQ(static_cast<double>(written.samples[i]), expected.samples[i]) << i;
  }
  // Added to another suite from its file, the record's origin is the file's.
  const SuiteEntry* generated = Entry("ART_seed3.AT2");
  if (!generated) generated = Entry("ART_seed4.AT2");
  ASSERT_NE(generated, nullptr);
  // Copied because replacing window_ destroys the entries `generated` points into.
  const std::string path = generated->path;
  window_ = std::make_unique<SuiteWindow>();
  window_->SetTarget(target_);
  window_->AddRecords({QString::fromStdString(path)});
  Wait();
  ASSERT_EQ(window_->Entries().size(), 1u);
  EXPECT_EQ(OriginOf(&window_->Entries()[0]), RecordOrigin::kArtificial);
}

TEST_F(SuiteSynthesisTest, AMatchedRecordStandsBesideItsOriginalUnticked) {
  // Unticks SYN2, so that only SYN1 is matched.
  window_->SetTicked(1, false);
  window_->Synthesis->MatchTicked();
  Wait();
  const SuiteEntry* adjusted = Entry("SYN1_adjusted.AT2");
  ASSERT_NE(adjusted, nullptr) << window_->Synthesis->Note().toStdString();
  EXPECT_EQ(OriginOf(adjusted), RecordOrigin::kAdjusted);
  EXPECT_TRUE(adjusted->ticked);
  EXPECT_FALSE(Entry("SYN1.AT2")->ticked);
  EXPECT_EQ(Entry("SYN2_adjusted.AT2"), nullptr);
  // The engine on the record in g.
  const Record original = ReadRecordFile(paths_[0].toStdString());
  std::vector<double> g(original.samples.begin(), original.samples.end());
  // Samples go in unconverted, so SYN1 must be in g and state its dt; equality also needs
  // MatchTicked to use the default settings.
  const AdjustResult expected = AdjustRecord(g, *original.dt, *target_, AdjustSettings{});
  const Record written = ReadRecordFile(adjusted->path);
  EXPECT_EQ(written.origin, RecordOrigin::kAdjusted);
  ASSERT_EQ(written.samples.size(), expected.result.samples.size());
  for (std::size_t i = 0; i < written.samples.size(); ++i)
    ASSERT_EQ(static_cast<double>(written.samples[i]), expected.result.samples[i]) << i;
  EXPECT_EQ(written.origin_note, AdjustedNote("SYN1.AT2", *target_, expected.result.match));
}

TEST_F(SuiteSynthesisTest, WithoutATargetNothingIsMade) {
  window_ = std::make_unique<SuiteWindow>();
  // Checked without waiting: a request refused for want of a target starts no job and leaves only
  // a note.
  window_->Synthesis->Generate(GenerateRequest{});
  EXPECT_FALSE(window_->Synthesis->Busy());
  EXPECT_FALSE(window_->Synthesis->Note().isEmpty());
}

}  // namespace
}  // namespace nj
