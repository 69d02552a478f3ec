// Every text of the target dialog and of the target drawn in the spectrum window, in one place:
// Chinese with the English technical words, as the main window's captions.
#pragma once

namespace nj::target_texts {

// Being inline constexpr, each caption has one definition however many sources include this
// header. Qt reads a const char* as UTF-8 when it makes a QString, so the Chinese text here must
// stay in that encoding.
inline constexpr const char* kDialogTitle = "设计反应谱 Design spectrum (target)";
inline constexpr const char* kCode = "规范 Code";
inline constexpr const char* kGb50011 = "GB 50011 建筑抗震设计规范";
inline constexpr const char* kAsce7 = "ASCE 7 design spectrum";
inline constexpr const char* kEc8 = "EN 1998-1 (Eurocode 8) elastic spectrum";
inline constexpr const char* kFile = "文件 File (period, SA)";

// GB 50011: 烈度 (with the design basic acceleration), 地震水准, 场地类别, 设计地震分组.
inline constexpr const char* kIntensity = "烈度 Intensity";
// 7度 and 8度 each appear twice, told apart only by the acceleration, so the degree alone does not
// identify an item. The target text also has half degrees, such as intensity=8.5.
inline constexpr const char* kIntensityItems[] = {"6度 (0.05g)", "7度 (0.10g)", "7度 (0.15g)",
                                                  "8度 (0.20g)", "8度 (0.30g)", "9度 (0.40g)"};
inline constexpr const char* kLevel = "地震水准 Level";
// Captions only: the target text spells these level=frequent, level=fortification and level=rare.
inline constexpr const char* kLevelItems[] = {"多遇 Frequent", "设防 Fortification", "罕遇 Rare"};
inline constexpr const char* kSite = "场地类别 Site class";
inline constexpr const char* kSiteItems[] = {"I0", "I1", "II", "III", "IV"};
inline constexpr const char* kGroup = "设计地震分组 Group";
inline constexpr const char* kGroupItems[] = {"第一组 1", "第二组 2", "第三组 3"};

// ASCE 7.
inline constexpr const char* kSds = "SDS (g)";
inline constexpr const char* kSd1 = "SD1 (g)";
inline constexpr const char* kTl = "TL (s)";
inline constexpr const char* kAsceLevel = "水准 Level";
inline constexpr const char* kAsceLevelItems[] = {"设计 Design", "MCE (1.5 × design)"};

// EN 1998-1.
inline constexpr const char* kEc8Type = "类型 Type";
inline constexpr const char* kEc8TypeItems[] = {"Type 1", "Type 2"};
inline constexpr const char* kGround = "场地 Ground type";
inline constexpr const char* kGroundItems[] = {"A", "B", "C", "D", "E"};
inline constexpr const char* kAg = "ag (g)";
inline constexpr const char* kImportance = "重要性系数 Importance γI";

// A file of two columns.
inline constexpr const char* kFilePath = "文件 File";
inline constexpr const char* kBrowse = "浏览 Browse…";
// Qt's file dialogs split this at ;; into separate filters and take the patterns, parted by
// spaces, from the parentheses.
inline constexpr const char* kFileFilter =
    "目标谱文件 Target spectrum (*.csv *.txt *.dat);;所有文件 All files (*)";

inline constexpr const char* kTargetText = "目标谱文本 Target text";
inline constexpr const char* kTargetTextTip =
    "与命令行 nj-sdof-suite --target 相同 The same text as nj-sdof-suite --target";
// The closing colon and space lead into the reason that follows.
inline constexpr const char* kInvalid = "目标谱有误 Target not valid: ";
inline constexpr const char* kNoTarget = "无目标谱 No target";

// In the spectrum window.
inline constexpr const char* kTargetButton = "目标谱 Target…";
inline constexpr const char* kTargetButtonTip =
    "设计反应谱 Design spectrum drawn over the record's spectrum";
inline constexpr const char* kRemoveTarget = "移除目标谱 Remove target";
inline constexpr const char* kAlphaAxis = "α 地震影响系数 Seismic influence coefficient";
inline constexpr const char* kSaAxis = "目标 Target SA (g)";
inline constexpr const char* kRatio = "比值 Ratio";
// Adjacent literals join with nothing between them, so the first piece must end in a blank.
inline constexpr const char* kUnknownUnit =
    "记录未标明单位, 无法与目标谱比较 The record states no unit (or the factor is not positive): "
    "it cannot be compared with the target.";
inline constexpr const char* kNotDefinedHere = "目标谱在此周期无值 Target has no value here";
inline constexpr const char* kTargetNotDrawn = "目标谱未画出 Target not drawn: ";

}  // namespace nj::target_texts
