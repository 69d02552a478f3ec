// The fixture of the main window's tests: a TForm1 shown on the offscreen platform for each
// test, on a state of its own, in a temporary working folder (where "导入地震波" reads GM1.TXT),
// with "." as the decimal separator and its error boxes collected instead of shown. A test
// that answers dialogs installs its hook in its own SetUp and puts it back in its TearDown.
//
// It lives beside the window's tests rather than in testing/, which every room's tests link
// and which thus cannot know the window.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

#include "engine/analysis_state.h"
#include "testing/test_support.h"
#include "ui/main_window/unit1.h"
#include "ui/widgets/dialogs.h"

namespace nj::test {

class MainWindowTest : public ::testing::Test {
 protected:
  struct ErrorBox {
    QString title;
    QString text;
  };

  void SetUp() override {
    previous_dir_ = QDir::currentPath();
    ASSERT_TRUE(work_dir_.isValid());
    ASSERT_TRUE(QDir::setCurrent(work_dir_.path()));
    previous_error_hook_ =
        SetErrorBoxHook([this](QWidget*, const QString& title, const QString& text) {
          errors_.push_back({title, text});
        });
    NewWindow();
  }

  void TearDown() override {
    Form1 = nullptr;
    window_.reset();
    SetErrorBoxHook(std::move(previous_error_hook_));
    QDir::setCurrent(previous_dir_);
  }

  // A program start: a zeroed state and a new window, shown.
  void NewWindow() {
    Form1 = nullptr;
    window_.reset();
    state_ = AnalysisState{};
    window_ = std::make_unique<TForm1>(state_);
    Form1 = window_.get();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  // The path of a fixture under tests/data/.
  static QString Fixture(const char* name) {
    return QStringLiteral(NJ_TEST_DATA "/") + QString::fromUtf8(name);
  }

  ScopedDecimalSeparator separator_{"."};
  QTemporaryDir work_dir_;
  QString previous_dir_;
  AnalysisState state_;  // the window's, new for every test
  std::unique_ptr<TForm1> window_;
  std::vector<ErrorBox> errors_;
  ErrorBoxHook previous_error_hook_;
};

}  // namespace nj::test
