// Every caption, entry and message of the spectrum window, in one place: Chinese with English
// technical words, as the main window's own captions. (The notes on unreadable fields come
// with their field's caption from presentation/spectrum_inputs.)
#pragma once

namespace nj::spectrum_texts {

// Holds the window's words as UTF-8 literals, which the window decodes with QString::fromUtf8
// before they reach a widget. Most stand alone as captions, tips or file filters, but some are
// pieces: a note is built by putting a reason after kNotComputed, or kLastSpectrumShown or
// kNoMarker after a reason, so their blanks and dashes belong to the sentence. Two also serve as
// marks: the window compares its inelastic note with kCancelled and kNotComputed to tell whether
// it reports a stopped or failed job.
inline constexpr const char* kTitle = "反应谱 Response spectrum";
inline constexpr const char* kShow = "显示 Show";
inline constexpr const char* kTripartite = "三联谱 Tripartite — PSV, SD, PSA";
inline constexpr const char* kPeriodAxis = "周期轴 Period axis";
inline constexpr const char* kLogarithmic = "对数 Logarithmic";
inline constexpr const char* kLinear = "线性 Linear";
// This caption and the next three are set between the fields so that the row reads as one phrase:
// Periods 0.01 to 10 s, 200 periods. A change to one has to fit the others.
inline constexpr const char* kPeriodsFrom = "周期 Periods";
inline constexpr const char* kPeriodsTo = "至 to";
inline constexpr const char* kSecondsComma = "s,";
inline constexpr const char* kPeriods = "个 periods";
inline constexpr const char* kMoreDampings = "更多阻尼比 More dampings";
inline constexpr const char* kMoreDampingsExample = "例 e.g. 0.02 0.10";
inline constexpr const char* kMoreDampingsTip =
    "主窗口阻尼比之外的阻尼比，以空格分隔 Damping ratios besides the main window's, separated "
    "by blanks";
inline constexpr const char* kCancel = "取消 Cancel";
inline constexpr const char* kFullView = "全图 Full view";
inline constexpr const char* kFullViewTip =
    "回到整个反应谱（或双击图表）Back to the whole spectrum (or double-click the chart)";
inline constexpr const char* kExport = "导出 Export";
inline constexpr const char* kExportCsv = "CSV 表格 table…";
inline constexpr const char* kExportPng = "PNG 图片 picture (屏幕 screen)…";
inline constexpr const char* kExportPng150 = "PNG 图片 picture, 150 dpi…";
inline constexpr const char* kExportPng300 = "PNG 图片 picture, 300 dpi…";
inline constexpr const char* kExportCsvMarker = "CSV 表格与标记 table with the marker…";
inline constexpr const char* kExportCsvRecords = "CSV 各地震波一列 a column per record…";
inline constexpr const char* kExportSvg = "SVG 矢量图 drawing…";
inline constexpr const char* kExportPdf = "PDF 文档 document…";
// Qt's file dialogs filter by the pattern in the brackets, so the brackets and the star must stay;
// the words before them can change freely.
inline constexpr const char* kCsvFilter = "CSV 表格 table (*.csv)";
inline constexpr const char* kPngFilter = "PNG 图片 picture (*.png)";
inline constexpr const char* kSvgFilter = "SVG 矢量图 drawing (*.svg)";
inline constexpr const char* kPdfFilter = "PDF 文档 document (*.pdf)";
inline constexpr const char* kCopy = "复制 Copy";
inline constexpr const char* kCopyTip =
    "复制图表（图片）和反应谱（CSV 文本）Copy the chart (picture) and the spectrum (CSV text)";
inline constexpr const char* kOverlay = "叠加 Overlay";
inline constexpr const char* kOverlayTip =
    "在同一图中叠加已打开的其他地震波，各用一种颜色 Overlay other records opened, each in its own "
    "colour";
inline constexpr const char* kOverlayNone = "不叠加 None";
inline constexpr const char* kNoOtherRecords = "尚无其他地震波 No other record opened yet";
inline constexpr const char* kDuctilitySpectrum = "等延性谱 Constant ductility — A_y, C_y, R_y";
inline constexpr const char* kStrengthSpectrum = "等强度谱 Constant strength — μ";
// This caption and the next share one label, which changes with the inelastic view chosen.
inline constexpr const char* kDuctilities = "延性 Ductilities μ";
inline constexpr const char* kStrengths = "强度比 Strengths fy/f0";
inline constexpr const char* kHardening = "硬化 Hardening α";
inline constexpr const char* kMethod = "方法 Method";
inline constexpr const char* kExact = "精确 exact";
inline constexpr const char* kNewmark = "Newmark 平均加速度 average acceleration";
inline constexpr const char* kOrdinate = "纵轴 Ordinate";
inline constexpr const char* kAy = "A_y 屈服强度 yield strength";
inline constexpr const char* kCy = "C_y 屈服强度系数 coefficient";
inline constexpr const char* kRy = "R_y 强度折减系数 reduction factor";
inline constexpr const char* kHistory = "T 处弹塑性时程 Inelastic history at T…";
inline constexpr const char* kHistoryTip =
    "主窗口周期 Edit1 处的弹塑性时程（第一个延性或强度比）The inelastic response history at "
    "the main window's period (the first ductility or strength)";
inline constexpr const char* kHistoryTitle = "弹塑性时程 Inelastic response history";
inline constexpr const char* kDeformation = "变形 Deformation u(t)";
inline constexpr const char* kLoop = "滞回曲线 Hysteresis loop f_s–u";
inline constexpr const char* kTimeAxis = "时间 Time (s)";
inline constexpr const char* kComputingHistory = "计算中 Computing…";
// The numbered places are in the form QString::arg fills, lowest number first. The words may be
// reordered, but each number has to stay with its own figure, and none may be dropped.
inline constexpr const char* kHistoryFigures =
    "T = %1 s, ξ = %2, α = %3:  fy/f0 = %4,  u_y = %5,  u_m = %6,  μ = %7,  屈服 yield events %8";
inline constexpr const char* kEnergies =
    "能量 Energies (per unit mass): 输入 input %1, 阻尼 damping %2, 滞回 hysteretic %3, "
    "应变 strain %4, 动能 kinetic %5";
// Shown in place of the curves: C_y is the yield acceleration over g, and g has no value in an
// unknown unit.
inline constexpr const char* kNoCy = "记录单位未知，无 C_y The record's unit is unknown: no C_y.";
inline constexpr const char* kPeriodAxisLabel = "周期 Period T (s)";

inline constexpr const char* kNoRecord =
    "尚无地震波 No record yet: 在主窗口导入 import (导入地震波) 或打开 or open one in the main "
    "window.";
// Starts with a blank and a dash because it is joined straight after the reason the fields could
// not be read.
inline constexpr const char* kLastSpectrumShown = " — 仍显示上一反应谱 the last spectrum is shown.";
// The window also tests its inelastic note for equality with this text, so it must be used whole,
// with nothing added.
inline constexpr const char* kCancelled =
    "已取消 Cancelled: 仍显示上一反应谱 the last spectrum is shown.";
// Ends in a blank because the reason follows directly. The window recognises a failure by this
// beginning, so it has to stay in front.
inline constexpr const char* kNotComputed = "未计算 Not computed: ";
inline constexpr const char* kNoMarker = " — 无标记 no marker.";
inline constexpr const char* kPreview =
    "预览 Preview: 先显示无需细分的周期 the periods needing no refinement first (T ≥ 10·dt); "
    "其余周期计算中 the others are being computed…";
inline constexpr const char* kUnknownError = "未知错误 Unknown error";

}  // namespace nj::spectrum_texts
