// The report as a text file: every line followed by CR LF, the last included, in the user's
// narrow code page (with EF BB BF first when that is UTF-8), assembled in memory and written in
// one piece through WriteWholeFile.
#pragma once

#include <string>

#include "platform/line_list.h"

namespace nj {

std::string ReportFileBytes(const LineList& ReportLines);
void ExportReport(const LineList& ReportLines, const std::string& path);

}  // namespace nj
