/*
 * Checks the title, information line, information box and dt warning made from a record's summary,
 * and the conversions between acceleration units, against exact expected strings and numbers.
 * Summaries are built in memory, so no record file is read. A sample with a stated unit and dt is
 * the usual starting point; a test takes its own copy and clears or adds what its case needs.
 * Since whole strings are compared, a changed word, blank or separator in a text fails here.
 */
#include "presentation/record_summary.h"

#include <gtest/gtest.h>

#include "platform/format_settings.h"
#include "presentation/working_unit.h"

namespace nj {
namespace {

// States everything except a start time and notes. The folder in the path lets the tests tell the
// title, which shows the file name alone, from the box, which shows the whole path.
RecordSummary Peer() {
  RecordSummary record;
  record.path = "/data/RSN1_NORTHR_SYL360.AT2";
  record.format = "PEER NGA-West2 (.AT2)";
  record.event = "Northridge-01";
  record.station = "Sylmar";
  record.component = "360";
  record.unit = AccelerationUnit::kG;
  record.file_dt = 0.005;
  return record;
}

// A null record leaves the bare caption. Only stated parts enter the parentheses, so a lone
// component gives "(EW)" with no stray commas, and a backslash ends a folder name just as a slash
// does.
TEST(RecordSummary, TitleNamesTheFileAndWhatItStates) {
  const RecordSummary peer = Peer();
  EXPECT_EQ(RecordTitle("Caption", nullptr), "Caption");
  EXPECT_EQ(RecordTitle("Caption", &peer),
            "Caption — RSN1_NORTHR_SYL360.AT2 (Northridge-01, Sylmar, 360)");
  RecordSummary plain;
  plain.path = "C:\\records\\quake.txt";
  plain.component = "EW";
  EXPECT_EQ(RecordTitle("Caption", &plain), "Caption — quake.txt (EW)");
}

TEST(RecordSummary, InformationLineSaysUnitsDtAndNotes) {
  // The expected lines are written with decimal points, so the separator is set before any line is
  // made.
  SetDecimalSeparator(".");
  RecordSummary peer = Peer();
  RecordSummary opened_without_dt;
  opened_without_dt.path = "plain.txt";
  opened_without_dt.format = "Plain text";
  opened_without_dt.notes = {"Channel 1 of 3 taken"};
  // States no dt, like the record above, but comes through the import button: its dt text then
  // names the field as the plain source, without remarking that the file is silent. Its format
  // stays empty, yet the line describes the GM1.TXT layout.
  RecordSummary button;
  button.path = "GM1.TXT";
  button.import_button = true;
  // The typed factor, not the working unit, decides the unit of the peaks. From g, 980.665 gives
  // cm/s² and 9.80665 gives m/s², while 1000 matches no conversion, so the peaks stay in g marked
  // ×1000. An unreadable factor shows as ×? and leaves the peaks unmarked; an unreadable dt is
  // quoted as typed and counts as contradicting the file.
  const struct Case {
    const RecordSummary* record;
    const char* dt;
    const char* factor;
    AccelerationUnit working;
    const char* line;
  } cases[] = {
      {nullptr, "0.02", "1000", AccelerationUnit::kCentimetrePerSecondSquared,
       "未打开地震波 No record: 文件 File › 打开地震波文件 Open record… (Ctrl+O), 或 or "
       "导入地震波 (GM1.TXT)"},
      {&peer, "0.005", "980.665", AccelerationUnit::kCentimetrePerSecondSquared,
       "格式 Format: PEER NGA-West2 (.AT2)  |  单位 Unit: g → cm/s² (×980.665)  |  dt = 0.005 s "
       "(文件 from the file)  |  峰值 Peaks: 位移 Disp cm, 速度 Vel cm/s, 加速度 Acc cm/s²"},
      {&peer, "0.005", "1", AccelerationUnit::kG,
       "格式 Format: PEER NGA-West2 (.AT2)  |  单位 Unit: g (×1)  |  dt = 0.005 s (文件 from the "
       "file)  |  峰值 Peaks: 位移 Disp g·s², 速度 Vel g·s, 加速度 Acc g"},
      // The factor typed afterwards converts into m/s²: the peaks follow it.
      {&peer, "0.01", "9.80665", AccelerationUnit::kCentimetrePerSecondSquared,
       "格式 Format: PEER NGA-West2 (.AT2)  |  单位 Unit: g → m/s² (×9.80665)  |  dt = 0.01 s ≠ "
       "文件 file dt = 0.005 s (输入值与文件不符 the typed dt contradicts the file)  |  峰值 "
       "Peaks: 位移 Disp m, 速度 Vel m/s, 加速度 Acc m/s²"},
      {&peer, "0.005", "1000", AccelerationUnit::kCentimetrePerSecondSquared,
       "格式 Format: PEER NGA-West2 (.AT2)  |  单位 Unit: g ×1000 (放大系数不是单位换算 the "
       "factor converts into no unit)  |  dt = 0.005 s (文件 from the file)  |  峰值 Peaks: 位移 "
       "Disp g·s² ×1000, 速度 Vel g·s ×1000, 加速度 Acc g ×1000"},
      {&opened_without_dt, "0.02", "1000", AccelerationUnit::kCentimetrePerSecondSquared,
       "格式 Format: Plain text  |  单位 Unit: 未知 unknown (放大系数 factor ×1000)  |  dt = 0.02 "
       "s (文件未给出 dt, 使用时间间隔字段 the file states no dt: the field's is used)  |  峰值 "
       "Peaks: 位移 Disp 记录单位 record units·s² ×1000, 速度 Vel 记录单位 record units·s ×1000, "
       "加速度 Acc 记录单位 record units ×1000  |  说明 Notes: Channel 1 of 3 taken"},
      {&button, "0.02", "1000", AccelerationUnit::kG,
       "格式 Format: GM1.TXT, 每行一个值 one value a line  |  单位 Unit: 未知 unknown (放大系数 "
       "factor ×1000)  |  dt = 0.02 s (时间间隔字段 from the dt field)  |  峰值 Peaks: 位移 Disp "
       "记录单位 record units·s² ×1000, 速度 Vel 记录单位 record units·s ×1000, 加速度 Acc "
       "记录单位 record units ×1000"},
      {&peer, "0.0x", "x", AccelerationUnit::kCentimetrePerSecondSquared,
       "格式 Format: PEER NGA-West2 (.AT2)  |  单位 Unit: g ×? (放大系数不是单位换算 the factor "
       "converts into no unit)  |  dt \"0.0x\" ≠ 文件 file dt = 0.005 s (输入值与文件不符 the "
       "typed dt contradicts the file)  |  峰值 Peaks: 位移 Disp g·s², 速度 Vel g·s, 加速度 Acc g"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RecordInfoLine(c.record, c.dt, c.factor, c.working), c.line) << c.dt << c.factor;
}

TEST(RecordSummary, DtNeedsAttentionWhenNotStatedOrContradicted) {
  RecordSummary peer = Peer();
  EXPECT_FALSE(DtNeedsAttention(peer, "0.005"));
  // A difference of 0.0000001 s is already a contradiction, so the comparison must not be loosened
  // to a tolerance that wide.
  EXPECT_TRUE(DtNeedsAttention(peer, "0.0050001"));
  EXPECT_TRUE(DtNeedsAttention(peer, "abc"));
  // The text that agreed with the file a moment ago now needs attention, because no stated dt is
  // left to confirm it.
  peer.file_dt.reset();
  EXPECT_TRUE(DtNeedsAttention(peer, "0.005"));
  // With the import button the field is the expected source of dt, so a missing file dt raises no
  // attention.
  peer.import_button = true;
  EXPECT_FALSE(DtNeedsAttention(peer, "0.005"));
}

// The start time is empty in the sample and gets no line in the box. Each note has its own bullet
// line, and the text ends with a line end.
TEST(RecordSummary, InformationBoxListsWhatTheFileStatesAndTheNotes) {
  RecordSummary peer = Peer();
  peer.notes = {"Whole-record mean (6.757 cm/s^2) removed", "Channel 1 of 3 taken"};
  EXPECT_EQ(RecordInfoText(peer),
            "文件 File: /data/RSN1_NORTHR_SYL360.AT2\n格式 Format: PEER NGA-West2 (.AT2)\n地震 "
            "Event: Northridge-01\n台站 Station: Sylmar\n分量 Component: 360\n单位 Unit: g\ndt: "
            "0.005 s\n说明 Notes:\n  • Whole-record mean (6.757 cm/s^2) removed\n  • Channel 1 of "
            "3 taken\n");
}

TEST(WorkingUnit, ConversionFactorsIntoEachUnit) {
  using U = AccelerationUnit;
  // These comparisons are exact, without tolerance: a factor that is off by its last bit fails.
  EXPECT_EQ(ConversionFactor(U::kCentimetrePerSecondSquared, U::kCentimetrePerSecondSquared), 1);
  EXPECT_EQ(ConversionFactor(U::kG, U::kCentimetrePerSecondSquared), 980.665);
  EXPECT_EQ(ConversionFactor(U::kG, U::kMetrePerSecondSquared), 9.80665);
  EXPECT_EQ(ConversionFactor(U::kMetrePerSecondSquared, U::kCentimetrePerSecondSquared), 100);
  EXPECT_EQ(ConversionFactor(U::kCentimetrePerSecondSquared, U::kMetrePerSecondSquared), 0.01);
  // The reciprocal of standard gravity, divided at extended precision and rounded once.
  EXPECT_EQ(ConversionFactor(U::kCentimetrePerSecondSquared, U::kG),
            static_cast<double>(1.0L / 980.665L));
  EXPECT_EQ(ConversionFactor(U::kUnknown, U::kG), std::nullopt);
  // The result follows from the factor even though the third argument is g. A factor of 1000
  // converts g into nothing, and an unknown unit stays without a result even at factor 1.
  EXPECT_EQ(ScaledUnit(U::kG, 980.665, U::kG), U::kCentimetrePerSecondSquared);
  EXPECT_EQ(ScaledUnit(U::kG, 1000, U::kG), std::nullopt);
  EXPECT_EQ(ScaledUnit(U::kUnknown, 1, U::kG), std::nullopt);
  for (U unit : kWorkingUnits) EXPECT_EQ(WorkingUnitFromKey(WorkingUnitKey(unit)), unit);
  // A key that names no unit falls back to cm/s² instead of failing.
  EXPECT_EQ(WorkingUnitFromKey("furlong"), U::kCentimetrePerSecondSquared);
}

}  // namespace
}  // namespace nj
