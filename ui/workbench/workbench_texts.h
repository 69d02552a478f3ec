// Every text the workbench adds around the main window's client area, in one place: Chinese
// with English technical words, as the main window's own captions.
#pragma once

namespace nj::workbench_texts {

// Narrow literals holding Chinese take their bytes from the compiler's execution character set, so
// whoever turns these into UI strings must decode that same encoding or the Chinese half comes out
// garbled.
inline constexpr const char* kFileMenu = "文件 File";
inline constexpr const char* kOpenRecord = "打开地震波文件 Open record…";
inline constexpr const char* kRecentRecords = "最近的地震波 Recent records";
inline constexpr const char* kNoRecentRecords = "（无 none）";
inline constexpr const char* kClearRecent = "清除列表 Clear list";
inline constexpr const char* kRecordInfo = "地震波信息 Record information…";
inline constexpr const char* kExportMenu = "导出 Export";
inline constexpr const char* kExportReport = "导出文本 Report as text…";
inline constexpr const char* kExportBitmap = "导出图片 Chart as bitmap…";
inline constexpr const char* kExportPng = "保存图片 Chart as PNG…";
inline constexpr const char* kExit = "退出 Exit";

inline constexpr const char* kAnalysisMenu = "分析 Analysis";
// The tab parts the label from the key hint, which menus by convention draw in a separate column.
// The string only displays Ctrl+R and binds nothing, so a change of key has to be made here as
// well.
inline constexpr const char* kResponseSpectrum = "反应谱 Response spectrum…\tCtrl+R";
inline constexpr const char* kDesignAndSuite = "设计反应谱与选波 Design spectrum and suite…";
inline constexpr const char* kRecordProcessing = "地震波处理 Record processing…";
inline constexpr const char* kWorkingUnit = "工作单位 Working unit";

inline constexpr const char* kHelpMenu = "帮助 Help";
inline constexpr const char* kAbout = "关于 About…";
inline constexpr const char* kAboutTitle = "关于 About nj-sdof";
// %1 is a slot to fill before display. Adjacent literals join with nothing between them, so only
// \n breaks a line and trailing spaces count: "time " and "column first" give "time column first".
inline constexpr const char* kAboutText =
    "NJ-SDOF %1\n"
    "单自由度体系弹性反应 Elastic SDOF response by the Nigam-Jennings exact method, "
    "反应谱 response spectra.\n\n"
    "读取的地震波格式 Record formats read:\n"
    "  • PEER NGA (.AT2), 三代 all three generations\n"
    "  • K-NET / KiK-net ASCII\n"
    "  • ESM / AFAD ASCII\n"
    "  • COSMOS V1/V2, CGS V2\n"
    "  • 纯文本 Plain text: 每行一个值 one value a line, 多值 several a line, 时间列 time "
    "column first";

// Same wording as kRecordInfo without the ellipsis, so rename the two together.
inline constexpr const char* kRecordInfoTitle = "地震波信息 Record information";
inline constexpr const char* kNoRecordInfo = "未打开地震波 No record open.";

}  // namespace nj::workbench_texts
