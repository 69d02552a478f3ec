// The main window's follower (the spectrum window, as the workbench makes it) seen from the main
// window: a follower of the test's own that writes down every call, made by a factory the test
// hands over as the owner would. Without a factory there is nothing to open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "presentation/analysis_texts.h"
#include "presentation/spectrum_result.h"
#include "ui/main_window/main_window_fixture_test.h"
#include "ui/main_window/unit1.h"
#include "ui/widgets/record_follower.h"

namespace nj {
namespace {

std::string Join(const AnalysisTexts& texts) {
  return texts.dt + "|" + texts.damping + "|" + texts.scale;
}

// What the main window made and told its followers, in order.
struct FollowerLog {
  int made = 0;
  std::vector<std::string> made_with;  // the texts and the marker text each was made with
  std::vector<std::string> calls;
};

class LoggingFollower : public RecordFollower {
 public:
  explicit LoggingFollower(FollowerLog& log) : log_(log) {}
  void SetRecord(const SpectrumRecord& record) override {
    log_.calls.push_back("record " + record.path);
  }
  void SetRecord(const SpectrumRecord& record, const AnalysisTexts& texts) override {
    log_.calls.push_back("record " + record.path + " " + Join(texts));
  }
  void SetAnalysisTexts(const AnalysisTexts& texts) override {
    log_.calls.push_back("texts " + Join(texts));
  }
  void SetMarkerText(const std::string& text) override { log_.calls.push_back("marker " + text); }
  void ShowRaised() override { log_.calls.push_back("raise"); }

 private:
  FollowerLog& log_;
};

class FollowerTest : public test::MainWindowTest {
 protected:
  void GiveFactory() {
    window_->SetFollowerFactory([this](const AnalysisTexts& texts, const std::string& marker) {
      ++log_.made;
      log_.made_with.push_back(Join(texts) + " " + marker);
      return std::make_unique<LoggingFollower>(log_);
    });
  }
  void CtrlR() { QTest::keyClick(window_.get(), Qt::Key_R, Qt::ControlModifier); }
  // The texts the main window's fields show now, as a follower is given them.
  std::string FieldTexts() const {
    return Join({window_->Edit2->text().toStdString(), window_->Edit3->text().toStdString(),
                 window_->Edit9->text().toStdString()});
  }

  FollowerLog log_;  // outlives the window, which owns the follower
};

TEST_F(FollowerTest, WithoutAFactoryTheEntryIsDisabledAndCtrlROpensNothing) {
  const QString path = Fixture("records/peer_west2.AT2");
  window_->OpenRecord(path);
  ASSERT_TRUE(errors_.empty()) << errors_.front().text.toStdString();
  const int windows = QApplication::topLevelWidgets().size();
  EXPECT_FALSE(window_->SpectrumAction->isEnabled());
  CtrlR();
  window_->SpectrumAction->trigger();
  window_->OpenFollower();
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
  EXPECT_TRUE(errors_.empty());

  // The same key on the same window makes the follower once the owner gives a factory.
  GiveFactory();
  EXPECT_TRUE(window_->SpectrumAction->isEnabled());
  EXPECT_EQ(log_.made, 0);
  CtrlR();
  EXPECT_EQ(log_.made, 1);
  // An empty factory again takes the entry away.
  window_->SetFollowerFactory({});
  EXPECT_FALSE(window_->SpectrumAction->isEnabled());
}

TEST_F(FollowerTest, TheFirstCtrlRMakesOneFollowerAndTheNextOnlyRaiseIt) {
  GiveFactory();
  const QString first = Fixture("records/peer_west2.AT2");
  window_->OpenRecord(first);
  ASSERT_TRUE(errors_.empty()) << errors_.front().text.toStdString();
  ASSERT_EQ(window_->Edit2->text(), QStringLiteral("0.005"));  // the file's dt
  EXPECT_EQ(log_.made, 0);  // nothing is made before it is asked for
  window_->Edit1->setText(QStringLiteral("0.7"));

  CtrlR();
  ASSERT_EQ(log_.made, 1);
  EXPECT_EQ(log_.made_with.front(), FieldTexts() + " 0.7");
  // Made, it is handed the record already shown, then shown.
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"record " + first.toStdString(), "raise"}));
  CtrlR();
  window_->SpectrumAction->trigger();
  EXPECT_EQ(log_.made, 1);
  EXPECT_EQ(log_.calls,
            (std::vector<std::string>{"record " + first.toStdString(), "raise", "raise", "raise"}));

  // A record opened is handed over once, with the texts it came with; the fields then follow.
  log_.calls.clear();
  const QString second = Fixture("window/four_samples.txt");
  window_->OpenRecord(second);
  ASSERT_TRUE(errors_.empty()) << errors_.front().text.toStdString();
  // Then at most the same texts again, which change nothing for the follower.
  ASSERT_FALSE(log_.calls.empty());
  EXPECT_EQ(log_.calls.front(), "record " + second.toStdString() + " " + FieldTexts());
  for (std::size_t i = 1; i < log_.calls.size(); ++i)
    EXPECT_EQ(log_.calls[i], "texts " + FieldTexts());
  log_.calls.clear();
  window_->Edit3->setText(QStringLiteral("0.02"));
  window_->Edit1->setText(QStringLiteral("1.5"));
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"texts " + FieldTexts(), "marker 1.5"}));
  EXPECT_EQ(log_.made, 1);
}

}  // namespace
}  // namespace nj
