#include "presentation/commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/format_settings.h"
#include "testing/test_support.h"

namespace nj {
namespace {

namespace fs = std::filesystem;

// Records what the commands do to the window, in order.
class RecordingView : public CommandView {
 public:
  std::string FieldText(Field field) override { return texts[field]; }
  void SetFieldText(Field field, const std::string& text) override {
    texts[field] = text;
    calls.push_back("set " + std::to_string(static_cast<int>(field)) + " " + text);
  }
  void ClearMemo() override { calls.push_back("clear memo"); }
  void SelectFirstSeries() override { calls.push_back("select 0"); }
  void DRAW_IMAGE(std::int32_t KI) override { calls.push_back("draw " + std::to_string(KI)); }
  void print_report() override { calls.push_back("print_report"); }

  std::map<Field, std::string> texts = {{Field::Edit1, std::string(StartingText(Field::Edit1))},
                                        {Field::Edit2, std::string(StartingText(Field::Edit2))},
                                        {Field::Edit3, std::string(StartingText(Field::Edit3))},
                                        {Field::Edit9, std::string(StartingText(Field::Edit9))}};
  std::vector<std::string> calls;
};

std::string Set(Field f, const std::string& text) {
  return "set " + std::to_string(static_cast<int>(f)) + " " + text;
}

class CommandsTest : public ::testing::Test {
 protected:
  test::ScopedDecimalSeparator separator_{"."};
  test::ScopedTempDir tmp_;
  const fs::path record_ = tmp_.Write("GM1.TXT", "0.1\r\n0.2\r\n-0.05\r\n0\r\n");
};

TEST_F(CommandsTest, ImportWritesTheWindowInOrder) {
  AnalysisState state;
  RecordingView view;
  RunImportCommand(state, view, record_.string());
  const std::vector<std::string> expected = {"clear memo",
                                             Set(Field::Edit8, "200.000"),
                                             Set(Field::Edit7, "-50.000"),
                                             Set(Field::Edit4, "4"),
                                             Set(Field::Edit10, "0.080"),
                                             "select 0",
                                             "draw 1"};
  EXPECT_EQ(view.calls, expected);
}

TEST_F(CommandsTest, AnalysisShowsPeaksThenReportsAndDrawsNothing) {
  AnalysisState state;
  RecordingView view;
  RunImportCommand(state, view, record_.string());
  view.calls.clear();
  RunAnalysisCommand(state, view);
  const std::vector<std::string> expected = {Set(Field::Edit5, "0.191"),
                                             Set(Field::Edit11, "4.449"),
                                             Set(Field::Edit6, "3.302"), "print_report"};
  EXPECT_EQ(view.calls, expected);
}

TEST_F(CommandsTest, AFailedCommandLeavesTheWindowAlone) {
  AnalysisState state;
  RecordingView view;
  view.texts[Field::Edit9] = "x";
  EXPECT_THROW(RunImportCommand(state, view, record_.string()), Error);
  view.texts[Field::Edit9] = "1000";
  RunImportCommand(state, view, record_.string());
  view.calls.clear();
  view.texts[Field::Edit3] = "1.2";
  EXPECT_THROW(RunAnalysisCommand(state, view), Error);
  EXPECT_TRUE(view.calls.empty());
}

}  // namespace
}  // namespace nj
