// Every caption, entry and message of the record processing window, in one place: Chinese with
// English technical words, as the main window's own captions. (The notes on unreadable fields
// come with their field's caption from presentation/processing_view.)
#pragma once

namespace nj::processing_texts {

// Keeps the wording as UTF-8 strings, which processing_window.cpp turns into QString or joins into
// an error message. Some are whole captions; others are beginnings or patterns completed at run
// time, so their closing space, colon or %1 is part of their use. Being inline, the constants are
// one set for the whole program, however many sources include them.
inline constexpr const char* kTitle = "地震波处理 Record processing";
inline constexpr const char* kDemean = "去均值 Demean";
inline constexpr const char* kTaper = "锥化 Taper (s)";
inline constexpr const char* kPad = "补零 Pads (auto 或 or s)";
inline constexpr const char* kHighpass = "高通 High-pass (Hz)";
inline constexpr const char* kLowpass = "低通 Low-pass (Hz)";
inline constexpr const char* kOrder = "阶数 Order";
inline constexpr const char* kBaseline = "基线 Baseline";
inline constexpr const char* kStripPads = "去掉补零 Strip pads";
inline constexpr const char* kUnit = "单位 Unit";
// First entry of the record's unit choice; it carries AccelerationUnit::kUnknown.
inline constexpr const char* kUnknownUnit = "未知 unknown";
inline constexpr const char* kUnitTip =
    "文件未注明单位时在此给出 Give the unit here when the file does not state it";
inline constexpr const char* kFilterTip = "留空：不滤波 Empty: no filter";
inline constexpr const char* kAcceleration = "加速度 Acceleration";
inline constexpr const char* kVelocity = "速度 Velocity";
inline constexpr const char* kDisplacement = "位移 Displacement";
inline constexpr const char* kFourier = "傅里叶幅值谱 Fourier amplitude";
inline constexpr const char* kTime = "时间 Time (s)";
inline constexpr const char* kFrequency = "频率 Frequency (Hz)";
inline constexpr const char* kRaw = "原始 Raw";
inline constexpr const char* kProcessed = "处理后 Processed";
inline constexpr const char* kApply = "应用 Apply";
inline constexpr const char* kApplyTip =
    "把处理后的地震波交给主窗口，作为打开的地震波 Hand the processed record to the main window "
    "as an opened record";
inline constexpr const char* kExport = "导出 Export";
// The format's name and "…" are added straight after the closing space.
inline constexpr const char* kExportRecordAs = "地震波 Record as ";
inline constexpr const char* kExportUnit = "导出单位 Export unit";
// First entry of the export unit choice. It carries the same kUnknown as kUnknownUnit, but here it
// means that no other unit is asked for.
inline constexpr const char* kSameUnit = "同记录 as the record";
inline constexpr const char* kExportPng = "图 Figures PNG…";
inline constexpr const char* kExportSvg = "图 Figures SVG…";
inline constexpr const char* kExportPdf = "图 Figures PDF…";
// %1 takes the extension with its dot: ".txt" gives "(*.txt)".
inline constexpr const char* kRecordFilter = "地震波 Record (*%1)";
inline constexpr const char* kPngFilter = "PNG 图片 picture (*.png)";
inline constexpr const char* kSvgFilter = "SVG 矢量图 drawing (*.svg)";
inline constexpr const char* kPdfFilter = "PDF 文档 document (*.pdf)";
inline constexpr const char* kCancel = "取消 Cancel";
inline constexpr const char* kComputing = "计算中 Computing…";
inline constexpr const char* kNoRecord =
    "尚无地震波 No record yet: 在主窗口导入 import 或打开 or open one in the main window.";
// The job's error text follows the colon and space.
inline constexpr const char* kNotProcessed = "未处理 Not processed: ";
inline constexpr const char* kCancelled = "已取消 Cancelled";
// ExportFigures adds the path in quotes and throws the whole as an Error.
inline constexpr const char* kCannotWriteFigures = "无法写入图 Cannot write the figures";

}  // namespace nj::processing_texts
