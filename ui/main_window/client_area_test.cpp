// The main window's client area as it has always been drawn: after the sample record's import
// and analysis, its pixels (status bar included) equal the picture kept in tests/data, which
// was taken by the screenshot harness on this platform before anything was added around it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "engine/analysis_state.h"
#include "platform/format_settings.h"
#include "ui/main_window/unit1.h"

namespace nj {
namespace {

TEST(ClientArea, PixelsAreThoseOfTheSpecifiedWindow) {
  const QImage expected(QStringLiteral(NJ_TEST_DATA "/window/main_client_area.png"));
  ASSERT_FALSE(expected.isNull());
  QTemporaryDir folder;
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QFile::copy(QStringLiteral(NJ_TEST_DATA "/../../examples/GM1.TXT"),
                          folder.filePath(QStringLiteral("GM1.TXT"))));
  ASSERT_TRUE(QDir::setCurrent(folder.path()));
  LoadFormatSettingsFromEnvironment();
  AnalysisState state;
  {
    TForm1 window(state);
    Form1 = &window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.Button2Click();
    window.Button1Click();
    QApplication::processEvents();
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage want = expected.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), want.size());
    int differing = 0;
    for (int y = 0; y < want.height(); ++y)
      for (int x = 0; x < want.width(); ++x)
        if (shown.pixel(x, y) != want.pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
    if (differing) shown.save(QDir::temp().filePath(QStringLiteral("client_area_shown.png")));
    Form1 = nullptr;
  }
  state.ReleaseSeries();
  QDir::setCurrent(previous);
}

}  // namespace
}  // namespace nj
