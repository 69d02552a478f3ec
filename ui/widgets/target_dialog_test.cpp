// The target dialog opened on a target: its fields say the target, whichever way its text was
// spelt, so OK gives the same curve again.
#include "ui/widgets/target_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "testing/test_support.h"

namespace nj {
namespace {

TEST(TargetDialogTest, ShowsATargetInItsFields) {
  const test::ScopedTempDir dir;
  const std::string file = dir.Write("target.csv", "0.1,0.5\n1,0.2\n3,0.05\n");
  struct Case {
    std::string given;  // as a person or a suite file may spell it
    std::string shown;  // the dialog's own text for it
    int code;
  };
  const Case cases[] = {
      {"gb50011,group=2,site=III,level=rare,intensity=8.5",
       "gb50011,intensity=8.5,level=rare,site=III,group=2", TargetDialog::kGb50011Item},
      {"gb50011,intensity=6,level=fortification,site=I0,group=3",
       "gb50011,intensity=6,level=fortification,site=I0,group=3", TargetDialog::kGb50011Item},
      {"asce7,mce,tl=12,sd1=0.45,sds=1.25", "asce7,sds=1.25,sd1=0.45,tl=12,mce",
       TargetDialog::kAsce7Item},
      {"ec8,ag=0.3,ground=D,type=2,importance=1.2", "ec8,type=2,ground=D,ag=0.3,importance=1.2",
       TargetDialog::kEc8Item},
      {"ec8,type=1,ground=A,ag=0.1", "ec8,type=1,ground=A,ag=0.1", TargetDialog::kEc8Item},
      {"file=" + file, "file=" + file, TargetDialog::kFileItem},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    TargetDialog dialog;
    // Start from another code's page, so that nothing passes by being the default.
    dialog.CodeBox->setCurrentIndex(c.code == TargetDialog::kAsce7Item ? TargetDialog::kEc8Item
                                                                       : TargetDialog::kAsce7Item);
    const TargetSpectrum target = TargetSpectrum::Parse(c.given);
    dialog.ShowTarget(target);
    EXPECT_EQ(dialog.CodeBox->currentIndex(), c.code);
    EXPECT_EQ(dialog.Pages->currentIndex(), c.code);
    EXPECT_EQ(dialog.TargetText().toStdString(), c.shown);
    EXPECT_EQ(dialog.TextEdit->text().toStdString(), c.shown);
    const std::shared_ptr<const TargetSpectrum> again = dialog.ParseTarget();
    ASSERT_NE(again, nullptr);
    for (const double period : {0.1, 0.5, 1.0, 2.5})
      EXPECT_EQ(again->Value(period, 0.05), target.Value(period, 0.05)) << period;
  }
}

// With a decimal comma the numbers are shown with it, and the text still reads them.
TEST(TargetDialogTest, NumbersFollowTheDecimalSeparator) {
  const test::ScopedDecimalSeparator comma(",");
  TargetDialog dialog;
  dialog.ShowTarget(TargetSpectrum::Parse("asce7,sds=1.25,sd1=0.45,tl=12"));
  EXPECT_EQ(dialog.SdsEdit->text().toStdString(), "1,25");
  EXPECT_EQ(dialog.TargetText().toStdString(), "asce7,sds=1.25,sd1=0.45,tl=12");
}

}  // namespace
}  // namespace nj
