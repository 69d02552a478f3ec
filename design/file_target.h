// A target spectrum read from a file: two columns, period (s) and spectral acceleration (g),
// interpolated linearly in log T and log SA between its points and undefined outside them.
// The values are used as given for whatever damping the comparison uses.
//
// The file is text, decoded as record files are: UTF-8 with an optional byte-order mark, or
// UTF-16 with its mark; lines end at LF, CR LF, CR CR LF or a lone CR; a NUL is refused on its
// line. A file of more than kMostTargetFileBytes is refused before it is read. Per line:
// blank lines and lines whose first non-blank character is '#' are skipped; before the first
// point, lines that do not begin with a number are taken as headings and skipped; a point is
// two numbers ("." as decimal separator) separated by commas, semicolons, tabs or blanks.
// Periods must be positive and increasing, SA positive, at least two points.
// Errors: the file's own (platform/file_read.h), and
//   Target file "<absolute path>", line N: <what is wrong>
//   Target file "<absolute path>": <what is wrong>       (fewer than two points)
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nj {

// 16 MiB: some 500,000 points, far more than a spectrum has.
inline constexpr std::size_t kMostTargetFileBytes = std::size_t{16} << 20;

struct FileTarget {
  std::string path;  // as given
  std::vector<double> periods;
  std::vector<double> sa;

  // Log-log interpolation; periods.front() <= period <= periods.back(). A period equal to
  // one of the points gives that point's value exactly.
  double Sa(double period) const;
};

// Reads the file's points. `bytes` is the file's content (exposed for tests); `path` as given.
FileTarget ParseFileTarget(const std::string& path, std::string_view bytes);
FileTarget ReadFileTarget(const std::string& path);

}  // namespace nj
