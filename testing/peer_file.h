// Record files written for tests and benchmarks: a PEER .AT2 file of acceleration in g with
// NGA-West2's header lines, the samples five a line in the database's %15.7E fields. Needs no
// GoogleTest, so that the benchmarks use it too.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nj::test {

// The file's text: the database line, `title`, the quantity and unit line, the count and time
// step ("NPTS=   1500, DT=   .0200 SEC", dt printed with 4 places, without the 0 before the
// point below 1 s), then the samples, a line break after every fifth and after the last.
std::string PeerFileText(const std::vector<double>& samples, double dt, std::string_view title);

// Writes PeerFileText to `path` (throws std::runtime_error when it cannot).
void WritePeerFile(const std::filesystem::path& path, const std::vector<double>& samples, double dt,
                   std::string_view title = "Test record");

}  // namespace nj::test
