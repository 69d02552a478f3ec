// Every text of the suite window, in one place: Chinese with the English technical words, as
// the main window's captions.
#pragma once

namespace nj::suite_texts {

// Holds the captions, tips, messages and table headings as UTF-8 literals, which the window and
// table code turn into QString through fromUtf8. Some are whole texts, some are prefixes that get
// a value appended, and some carry numbered places for QString::arg. The arrays that fill combo
// boxes and table headers are tied by position to enum arrays or column numbers in other files, so
// their order is part of the program's logic and not just its wording.
inline constexpr const char* kTitle = "设计反应谱与选波 Design spectrum and suite";
inline constexpr const char* kTarget = "目标谱 Target…";
inline constexpr const char* kNoTarget = "未选目标谱 No target chosen";
inline constexpr const char* kPeriods = "结构周期 T1, T2… (s)";
// The field also accepts a comma between periods wherever the comma is not the decimal separator.
inline constexpr const char* kPeriodsTip =
    "主要周期, T1 在前, 以空格或分号分隔 Principal periods, T1 first";
// Typed as a fraction, not in percent: the field starts at 0.05.
inline constexpr const char* kDamping = "阻尼比 Damping";
inline constexpr const char* kMethod = "调幅 Scaling";
// The order must match kMethods in SuiteWindow::Settings, which is indexed by the combo box: 0
// leaves the method unset, then PGA, period, MSE and none. Moving an item here alone would select
// another method than the one shown.
inline constexpr const char* kMethodItems[] = {"按规范 Code default", "PGA", "T1 周期 Period",
                                               "MSE 最小二乘 MSE", "不调幅 None"};
inline constexpr const char* kTargetPga = "目标 PGA (g)";
inline constexpr const char* kTargetPgaTip =
    "PGA 调幅的目标值, GB 50011 以外需要 Target PGA for pga scaling";
inline constexpr const char* kLift = "整体抬升 Lift";
// The k that was applied comes back as the result's `lift` and is shown behind kLiftText when it
// differs from 1.
inline constexpr const char* kLiftTip =
    "所有系数乘同一 k, 使均值恰达目标的 90% Every factor times one k: the mean just reaches 90 % "
    "of "
    "the target";
inline constexpr const char* kSelect = "选取 Select K";
// The 0 named here is also what UseOnly sets, so that a list already chosen is not cut down again.
inline constexpr const char* kSelectTip =
    "从候选中选 MSE 最小的 K 条 (0: 全部) The K candidates of smallest MSE (0: all)";
inline constexpr const char* kRotd = "成对 RotD100 Pairs (--rotd)";
inline constexpr const char* kRotdTip =
    "表中相邻的两条记录成对, 用其 RotD100 谱, 每对一个系数 Consecutive ticked records taken in "
    "pairs: their RotD100 spectrum, one factor per pair";
// %1 is the number of ticked records, counted before any file is read.
inline constexpr const char* kOddPairs =
    "成对 RotD100 需要偶数条记录 RotD100 pairs need an even number of ticked records: %1 ticked.";
// A complete sentence, shown without the kFailed prefix.
inline constexpr const char* kPartnerFailed =
    "同对的另一条记录无法使用 The other record of its pair cannot be used";
inline constexpr const char* kFactorLimits = "系数范围 Factor limits";
inline constexpr const char* kDt = "无 dt 时 dt (s)";
// A blank field leaves the option unset, so there is no hidden default step.
inline constexpr const char* kDtTip = "记录未写明时间间隔时使用 Used for records that state no dt";
inline constexpr const char* kUnit = "无单位时 Unit";
// The order must match kUnits in the window's source: unknown, g, cm/s², m/s². The first item
// means that no unit is assumed.
inline constexpr const char* kUnitItems[] = {"不比较 None", "g", "cm/s² (gal)", "m/s²"};

inline constexpr const char* kAddRecords = "添加记录 Add records…";
inline constexpr const char* kAddFolder = "添加文件夹 Add folder…";
inline constexpr const char* kRemove = "移除 Remove";
inline constexpr const char* kScreen = "筛选 Screening…";
inline constexpr const char* kClear = "清空 Clear";
inline constexpr const char* kExport = "导出 Export";
inline constexpr const char* kExportCsv = "表格 Table CSV…";
inline constexpr const char* kExportSpectraCsv = "谱值 Spectra CSV…";
inline constexpr const char* kExportPng = "图 PNG picture…";
inline constexpr const char* kExportSvg = "图 SVG drawing…";
inline constexpr const char* kExportPdf = "图 PDF…";
inline constexpr const char* kExportScaled = "调幅后记录 Scaled records…";
inline constexpr const char* kExportReport = "校核报告 Report PDF…";
inline constexpr const char* kOpenRecords = "添加地震波文件 Add records";
inline constexpr const char* kOpenFolder = "添加文件夹 Add a folder of records";
inline constexpr const char* kScaledFolder = "调幅后记录的文件夹 Folder for the scaled records";

// Table columns (the ratio columns follow: "比值 Ratio T1", ...).
inline constexpr const char* kColumns[] = {"记录 Record", "单位 Unit",  "系数 Factor",
                                           "PGA (g)",     "MSE ln PSA", "有效持时 Td (s)"};
// The period's number is appended directly, giving "T1", "T2" and so on. These columns start at
// kFirstRatioColumn, which is 6 because kColumns has six headings; a heading added there has to
// move that constant, and kFactorColumn too if it comes before the factor.
inline constexpr const char* kRatioColumn = "比值 Ratio T";
inline constexpr const char* kNotChosen = "未选 Not chosen";
// Shown for a member that was not chosen and whose factor lies outside the limits; one inside them
// gets kNotChosen.
inline constexpr const char* kOutsideLimits = "系数超限 Factor outside limits";
inline constexpr const char* kUnticked = "未计入 Not in the suite";
// The reason is appended as it is, so the closing colon and space are needed.
inline constexpr const char* kFailed = "无法读取 Not read: ";

// FillChecksTable sets exactly three columns and fills them in this order.
inline constexpr const char* kChecksColumns[] = {"校核 Check", "结果 Result", "结论 Verdict"};
inline constexpr const char* kPass = "满足 Pass";
inline constexpr const char* kFail = "不满足 Fail";
inline constexpr const char* kMeanRatios = "均值比值 Mean ratio";
inline constexpr const char* kLiftText = "抬升系数 Lift k = ";

// The plot.
inline constexpr const char* kPeriodAxis = "周期 Period T (s)";
inline constexpr const char* kPsaAxis = "PSA (g)";
inline constexpr const char* kMean = "均值 Mean";
inline constexpr const char* kSigma = "均值 ±1σ Mean ±1σ";
// Serves as a legend-style caption and also stands before the target's name in the chart title.
inline constexpr const char* kTargetCurve = "目标 Target";
inline constexpr const char* kTargetCurve90 = "目标 ×0.9 Target ×0.9";

inline constexpr const char* kComputing = "计算中 Computing…";
inline constexpr const char* kNeedTarget = "请先选目标谱 Choose a target first.";
// Also shown for an empty field, as a list without any number counts as unreadable.
inline constexpr const char* kNeedPeriods =
    "结构周期读不出 Principal periods do not read as numbers.";
inline constexpr const char* kNeedDamping = "阻尼比读不出 Damping does not read as a number.";
// Doubles as the error text when scaled records or the report are exported without a result.
inline constexpr const char* kNeedRecords =
    "请添加记录 Add records (menu, drag and drop, a folder).";
inline constexpr const char* kNotMatched = "未能计算 Not matched: ";

// The screening view.
inline constexpr const char* kScreenTitle = "候选记录筛选 Screening of candidates (--select)";
inline constexpr const char* kScreenFolder = "候选文件夹 Folder of candidates…";
inline constexpr const char* kScreenAdded = "已添加的记录 Records added";
inline constexpr const char* kScreenSource = "候选 Candidates: ";
inline constexpr const char* kScreenNoSource = "未选候选 No candidates chosen";
inline constexpr const char* kScreenRun = "筛选 Screen";
inline constexpr const char* kScreenCancel = "取消 Cancel";
inline constexpr const char* kScreenUse = "采用 Use chosen";
inline constexpr const char* kScreenCancelled = "已取消 Cancelled.";
// Each number stands twice, once per language, and QString::arg replaces both. The values are 1
// candidates, 2 within the limits, 3 chosen, 4 the limits; the Chinese half names 4 before 3, so
// the numbers and not the positions decide.
inline constexpr const char* kScreenDone =
    "%1 条候选, %2 条在系数范围 %4 内, 选出 %3 条 %1 candidates, %2 within the factor limits %4, "
    "%3 chosen";
// Both places take the same count.
inline constexpr const char* kScreenFailed = "%1 条无法读取 %1 could not be read";
inline constexpr const char* kScreenColumns[] = {"排名 Rank",  "记录 Record",   "系数 Own factor",
                                                 "MSE ln PSA", "范围内 Within", "入选 Chosen"};
inline constexpr const char* kYes = "是 Yes";
inline constexpr const char* kNo = "否 No";
inline constexpr const char* kChosenMark = "✔ 入选 Chosen";

// The report.
inline constexpr const char* kReportTitle = "地震波选取校核 Record suite check";
inline constexpr const char* kReportTarget = "目标谱 Target: ";
inline constexpr const char* kReportSettings = "设置 Settings: ";
inline constexpr const char* kReportChecks = "校核 Checks";
inline constexpr const char* kReportRecords = "记录 Records";
inline constexpr const char* kReportProgram = "nj-sdof 设计反应谱与选波 Design spectrum and suite";

// Generated and matched records (ui/suite_synthesis).
inline constexpr const char* kGenerate = "生成人工波 Generate artificial…";
inline constexpr const char* kMatch = "谱匹配 Match to target…";
inline constexpr const char* kMatchTip =
    "把勾选的记录调整到目标谱，原记录保留（不勾选）Match the ticked records to the target; the "
    "originals stay, unticked";
inline constexpr const char* kGenerateTitle = "生成人工波 Generate artificial records";
inline constexpr const char* kCount = "条数 Count";
inline constexpr const char* kSeed = "随机种子 Seed";
inline constexpr const char* kDuration = "持时 Duration (s)";
inline constexpr const char* kTimeStep = "时间间隔 dt (s)";
inline constexpr const char* kTolerance = "容差 Tolerance, each period (%)";
inline constexpr const char* kMeanTolerance = "平均容差 Mean tolerance (%)";
inline constexpr const char* kFolder = "保存到 Folder";
inline constexpr const char* kEnvelope = "强度包络 Envelope";
inline constexpr const char* kEnvelopeAxis = "时间 Time (s)";
inline constexpr const char* kSynthesisProgress = "生成与匹配中 Generating and matching…";
inline constexpr const char* kCancel = "取消 Cancel";
inline constexpr const char* kSynthesisCancelled = "已取消 Cancelled";
// The two leading spaces separate the tag from the file name, to which it is appended without
// anything between.
inline constexpr const char* kArtificialTag = "  [人工 artificial]";
inline constexpr const char* kAdjustedTag = "  [调整 adjusted]";

}  // namespace nj::suite_texts
