// Every text of the suite window, in one place: Chinese with the English technical words, as
// the main window's captions.
#pragma once

namespace nj::suite_texts {

// The literals hold Chinese characters directly and the tables decode them with QString::fromUtf8,
// so the source and the compiler's execution character set must both be UTF-8, or the captions
// come out garbled.
inline constexpr const char* kTitle = "设计反应谱与选波 Design spectrum and suite";
inline constexpr const char* kTarget = "目标谱 Target…";
inline constexpr const char* kNoTarget = "未选目标谱 No target chosen";
inline constexpr const char* kPeriods = "结构周期 T1, T2… (s)";
// The order typed numbers the ratio columns: "1.0 0.5" makes 1.0 s T1 and 0.5 s T2, even where a
// later period is the longer.
inline constexpr const char* kPeriodsTip =
    "主要周期, T1 在前, 以空格或分号分隔 Principal periods, T1 first";
inline constexpr const char* kDamping = "阻尼比 Damping";
inline constexpr const char* kMethod = "调幅 Scaling";
// Index 0 is the code's default, 1 PGA, 2 the T1 period, 3 MSE and 4 no scaling; inserting an item
// shifts the index of those behind it.
inline constexpr const char* kMethodItems[] = {"按规范 Code default", "PGA", "T1 周期 Period",
                                               "MSE 最小二乘 MSE", "不调幅 None"};
inline constexpr const char* kTargetPga = "目标 PGA (g)";
inline constexpr const char* kTargetPgaTip =
    "PGA 调幅的目标值, GB 50011 以外需要 Target PGA for pga scaling";
inline constexpr const char* kLift = "整体抬升 Lift";
// One common k leaves the proportions between the records' factors unchanged. If the mean stands
// at 0.80 of the target where it is lowest, k is 0.90 / 0.80 = 1.125.
inline constexpr const char* kLiftTip =
    "所有系数乘同一 k, 使均值恰达目标的 90% Every factor times one k: the mean just reaches 90 % "
    "of "
    "the target";
inline constexpr const char* kSelect = "选取 Select K";
inline constexpr const char* kSelectTip =
    "从候选中选 MSE 最小的 K 条 (0: 全部) The K candidates of smallest MSE (0: all)";
inline constexpr const char* kRotd = "成对 RotD100 Pairs (--rotd)";
// Pairs follow the ticks, not fixed rows: A B C D ticked give AB and CD, while unticking B makes A
// and C neighbours and leaves D without a partner.
inline constexpr const char* kRotdTip =
    "表中相邻的两条记录成对, 用其 RotD100 谱, 每对一个系数 Consecutive ticked records taken in "
    "pairs: their RotD100 spectrum, one factor per pair";
// %1 takes the number ticked, such as 5.
inline constexpr const char* kOddPairs =
    "成对 RotD100 需要偶数条记录 RotD100 pairs need an even number of ticked records: %1 ticked.";
// Shown alone in the table, without the "Not read" prefix other failures get, since this record
// itself may be readable.
inline constexpr const char* kPartnerFailed =
    "同对的另一条记录无法使用 The other record of its pair cannot be used";
inline constexpr const char* kComponents = "分量 Components";
// The index plus one is the number of records in a group.
inline constexpr const char* kComponentItems[] = {"单向 1 record", "双向 2 (H1 H2)",
                                                  "三向 3 (H1 H2 V)"};
// With a target PGA of 0.20 g the three records go to 0.20, 0.17 and 0.13 g.
inline constexpr const char* kComponentsTip =
    "表中相邻的 2 或 3 条记录为一组, 主方向调至目标 PGA, 次方向 0.85, 竖向 0.65 (GB 50011) "
    "Consecutive ticked records in twos or threes: the principal horizontal to the target PGA, "
    "the other 0.85 of it, the vertical 0.65";
inline constexpr const char* kPrincipalFirst = "首条为主方向 Principal first";
inline constexpr const char* kPrincipalFirstTip =
    "不勾选时 PGA 较大的水平分量为主方向 Unticked: the horizontal of larger PGA is the principal";
// %1 is the group size and stands in both languages, %2 the number ticked: 3 and 7 read
// "Components in groups of 3: 7 ticked."
inline constexpr const char* kWholeGroups =
    "分量成组需要 %1 的倍数条记录 Components in groups of %1: %2 ticked.";
inline constexpr const char* kFactorLimits = "系数范围 Factor limits";
inline constexpr const char* kDt = "无 dt 时 dt (s)";
inline constexpr const char* kDtTip = "记录未写明时间间隔时使用 Used for records that state no dt";
inline constexpr const char* kUnit = "无单位时 Unit";
// The two fields as the records' notes and messages name them.
inline constexpr const char* kDtFieldName = "“无 dt 时 dt”";
// Quotes the caption kUnit word for word; change the two together, or messages will name a field
// the window does not show.
inline constexpr const char* kUnitFieldName = "“无单位时 Unit”";
// Index 0 stands for no unit; the units proper start at index 1.
inline constexpr const char* kUnitItems[] = {"不比较 None", "g", "cm/s² (gal)", "m/s²", "mm/s²"};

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
inline constexpr const char* kExportScaled = "调幅后记录 Scaled records";
inline constexpr const char* kScaledOneValue = "每行一个值 One value a line…";
inline constexpr const char* kExportReport = "校核报告 Report PDF…";
inline constexpr const char* kOpenRecords = "添加地震波文件 Add records";
inline constexpr const char* kOpenFolder = "添加文件夹 Add a folder of records";
inline constexpr const char* kScaledFolder = "调幅后记录的文件夹 Folder for the scaled records";

// Table columns (the ratio columns follow: "比值 Ratio T1", ...).
inline constexpr const char* kColumns[] = {"记录 Record", "单位 Unit",  "系数 Factor",
                                           "PGA (g)",     "MSE ln PSA", "有效持时 Td (s)"};
// The period's number is appended directly, hence no trailing space: two periods give T1 and T2 in
// columns 6 and 7, which puts the artificial tick in column 8.
inline constexpr const char* kRatioColumn = "比值 Ratio T";
inline constexpr const char* kOriginColumn = "人工波 Artificial";
inline constexpr const char* kOriginTip =
    "勾选: 人工波 (文件未注明时) Ticked: an artificial record (for files that do not say)";
// Written beside the tick of an adjusted record, whose box stays unticked; other origins leave the
// text blank.
inline constexpr const char* kAdjusted = "调整 Adjusted";
// Appended to the unit cell of the principal record when components are matched; the leading space
// parts it from the unit.
inline constexpr const char* kPrincipalMark = " 主 principal";
// Appended to the factor's text only; the cell's number under Qt::UserRole stays as it was.
inline constexpr const char* kFlagged = " ⚠";
// The limits are spelled out here but tested against kFlagFactorHigh and kFlagFactorLow, so change
// them together. The test is strict: a factor equal to a limit is not flagged.
inline constexpr const char* kFlaggedTip = "系数大于 10 或小于 0.1 Factor above 10 or below 0.1";
inline constexpr const char* kNotChosen = "未选 Not chosen";
// Used when the member carries a reason, which is appended, hence the ending colon and space.
// Without a reason the cell says kNotChosen if the factor is within the limits, else
// kOutsideLimits.
inline constexpr const char* kNotChosenBecause = "未选 Not chosen: ";
inline constexpr const char* kOutsideLimits = "系数超限 Factor outside limits";
// Takes precedence over a failure: an unticked record that also could not be read shows this text.
inline constexpr const char* kUnticked = "未计入 Not in the suite";
inline constexpr const char* kFailed = "无法读取 Not read: ";

// The order is that of the cells FillChecksTable sets: rule 0, result 1, verdict 2. The table's
// column count is fixed at 3, so another caption here would not show by itself.
inline constexpr const char* kChecksColumns[] = {"校核 Check", "结果 Result", "结论 Verdict"};
// The verdict cell also keeps the pass flag under Qt::UserRole, so code can read that rather than
// these words.
inline constexpr const char* kPass = "满足 Pass";
inline constexpr const char* kFail = "不满足 Fail";
inline constexpr const char* kMeanRatios = "均值比值 Mean ratio";
inline constexpr const char* kLiftText = "抬升系数 Lift k = ";
// The scale of a suite file opened (no field holds it), said before the match's note.
inline constexpr const char* kSuiteScaleText = "记录比例 Records scaled ×%1 (选波方案 suite file)";

// The plot.
inline constexpr const char* kPeriodAxis = "周期 Period T (s)";
inline constexpr const char* kPsaAxis = "PSA (g)";
inline constexpr const char* kMean = "均值 Mean";
inline constexpr const char* kSigma = "均值 ±1σ Mean ±1σ";
inline constexpr const char* kTargetCurve = "目标 Target";
// The 0.9 is the same 90 % that kLiftTip names: a target of 0.20 g has this curve at 0.18 g.
inline constexpr const char* kTargetCurve90 = "目标 ×0.9 Target ×0.9";

inline constexpr const char* kComputing = "计算中 Computing…";
inline constexpr const char* kNeedTarget = "请先选目标谱 Choose a target first.";
// Matching works on acceleration in g, so a record of unknown unit has no defined size against the
// target.
inline constexpr const char* kMatchUnitUnknown =
    "单位未知 its unit is not stated, so it cannot be matched in g";
// The matching engine takes the time step as an argument; samples alone do not fix the periods.
inline constexpr const char* kMatchNoDt = "无 dt the file states no time step";
inline constexpr const char* kNeedPeriods =
    "结构周期读不出 Principal periods do not read as numbers.";
inline constexpr const char* kNeedDamping = "阻尼比读不出 Damping does not read as a number.";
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
// Markers are numbered by meaning, not by place: %1 candidates, %2 within the limits, %3 chosen,
// %4 the limits, which come before %3 in the text. QString::arg fills every occurrence of a
// marker, so one value serves both languages.
inline constexpr const char* kScreenDone =
    "%1 条候选, %2 条在系数范围 %4 内, 选出 %3 条 %1 candidates, %2 within the factor limits %4, "
    "%3 chosen";
// The event and station rule means that two horizontals of one recording cannot both be chosen,
// however well each fits.
inline constexpr const char* kScreenRules =
    "只选满足每条单记录规则 (有效持时; 调幅系数可选时的系数范围) 者, 同一地震同一台站至多一条 "
    "Only candidates that pass every per-record rule (effective duration; the factor limits "
    "where the method chooses the factor), at most one per event and station";
inline constexpr const char* kScreenFailed = "%1 条无法读取 %1 could not be read";
// Being within the limits and being chosen are separate columns, as a candidate can pass the first
// and still lose to better ones.
inline constexpr const char* kScreenColumns[] = {"排名 Rank",  "记录 Record",   "系数 Own factor",
                                                 "MSE ln PSA", "范围内 Within", "入选 Chosen",
                                                 "原因 Reason"};
inline constexpr const char* kYes = "是 Yes";
inline constexpr const char* kNo = "否 No";
inline constexpr const char* kChosenMark = "✔ 入选 Chosen";

// The report.
inline constexpr const char* kReportTitle = "时程分析地震波选取 Time-history record suite";
inline constexpr const char* kReportTarget = "目标谱 Target: ";
inline constexpr const char* kReportSettings = "设置 Settings: ";
inline constexpr const char* kReportChecks = "校核 Checks";
inline constexpr const char* kReportRecords = "记录 Records";
inline constexpr const char* kReportProgram = "nj-sdof 设计反应谱与选波 Design spectrum and suite";
inline constexpr const char* kReportPage = "第 %1 页 共 %2 页 Page %1 of %2";
inline constexpr const char* kReportProject = "项目 Project";
inline constexpr const char* kReportEngineer = "计算人 Engineer";
inline constexpr const char* kReportDate = "日期 Date";
inline constexpr const char* kReportCode = "规范 Code";
inline constexpr const char* kReportTargetWords = "目标谱 Target";
inline constexpr const char* kReportStructure = "结构 Structure";
inline constexpr const char* kReportStructureText = "周期 Periods %1; 阻尼比 damping %2";
inline constexpr const char* kReportScaling = "调幅 Scaling";
inline constexpr const char* kReportChart = "反应谱 Spectra";
inline constexpr const char* kReportCommand = "重现命令 Command line that reproduces the match";
// %1 counts the failures and %2 all checks: "2 of 9 checks failed" means seven passed.
inline constexpr const char* kReportSummary = "%1 / %2 项不满足 %1 of %2 checks failed";
inline constexpr const char* kReportRecordColumns[] = {
    "文件 File",      "格式 Format", "地震 Event", "台站 Station",
    "分量 Component", "来源 Origin", "dt (s)",     "点数 N"};
// The scaled PGA is factor times PGA: 0.10 g at factor 2 gives 0.20 g.
inline constexpr const char* kReportScalingColumns[] = {"文件 File", "PGA (g)", "系数 Factor",
                                                        "调幅后 PGA Scaled (g)", "有效持时 Td (s)"};
// Statistic and source get a column on paper, where the window's table can keep them in the
// result's tool tip.
inline constexpr const char* kReportCheckColumns[] = {
    "校核 Check", "结果 Result", "统计量与出处 Statistic; source", "结论 Verdict"};
inline constexpr const char* kReportDialogTitle = "校核报告 Report";
inline constexpr const char* kReportDialogHint =
    "报告的项目信息 (记住并存入选波方案) The report's fields (remembered, and stored in the suite "
    "file)";

// The file menu.
inline constexpr const char* kFileMenu = "文件 File";
inline constexpr const char* kSaveSuite = "保存选波方案 Save suite…";
inline constexpr const char* kOpenSuite = "打开选波方案 Open suite…";
inline constexpr const char* kRecentSuites = "最近的选波方案 Recent suites";
// Qt's file dialogs take the pattern from the parentheses, so the wording before them may change
// but "(*.njsuite)" must keep its form.
inline constexpr const char* kSuiteFilter = "选波方案 Suite (*.njsuite)";
inline constexpr const char* kMissingRecords =
    "以下记录已不在原处, 未载入 These records are no longer where the suite file says, and were "
    "left out:";
// %1 is the number of files and %2 the folder, each shown twice.
inline constexpr const char* kScaledWritten = "已写入 %1 个文件到 %2 Wrote %1 files to %2";

// Generated and matched records (ui/suite_synthesis).
inline constexpr const char* kGenerate = "生成人工波 Generate artificial…";
inline constexpr const char* kMatch = "谱匹配 Match to target…";
// Unticking the originals keeps a motion from counting twice: two ticked records matched with
// success leave four rows, two of them ticked.
inline constexpr const char* kMatchTip =
    "把勾选的记录调整到目标谱，原记录保留（不勾选）Match the ticked records to the target; the "
    "originals stay, unticked";
inline constexpr const char* kGenerateTitle = "生成人工波 Generate artificial records";
inline constexpr const char* kCount = "条数 Count";
// The seed of the first record; the following ones take the next integers, so a later job starting
// inside that range repeats seeds already used.
inline constexpr const char* kSeed = "随机种子 Seed";
inline constexpr const char* kDuration = "持时 Duration (s)";
// With the duration this sets the record's length: 20 s at 0.02 s is 1000 steps.
inline constexpr const char* kTimeStep = "时间间隔 dt (s)";
inline constexpr const char* kTolerance = "容差 Tolerance, each period (%)";
// A second condition beside the tolerance at each period: with 5 % for each and 2 % for the mean,
// a spectrum 4 % high throughout meets the first and misses the second.
inline constexpr const char* kMeanTolerance = "平均容差 Mean tolerance (%)";
inline constexpr const char* kFolder = "保存到 Folder";
inline constexpr const char* kEnvelope = "强度包络 Envelope";
inline constexpr const char* kEnvelopeAxis = "时间 Time (s)";
inline constexpr const char* kSynthesisProgress = "生成与匹配中 Generating and matching…";
inline constexpr const char* kCancel = "取消 Cancel";
// Cancelling takes effect between records, so the one being computed is finished first.
inline constexpr const char* kSynthesisCancelled = "已取消 Cancelled";

}  // namespace nj::suite_texts
