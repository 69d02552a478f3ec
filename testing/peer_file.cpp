// PEER .AT2 files written for tests and benchmarks, as the NGA-West2 database prints them.
#include "testing/peer_file.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace nj::test {

// Builds the whole file as text in memory, which WritePeerFile then writes out byte for byte, so a
// test can compare a file with the string.
std::string PeerFileText(const std::vector<double>& samples, double dt, std::string_view title) {
  std::string text = "PEER NGA STRONG MOTION DATABASE RECORD\n";
  text.append(title);
  text += "\nACCELERATION TIME SERIES IN UNITS OF G\n";
  char step[32];
  std::snprintf(step, sizeof step, "%.4f", dt);
  // 0.02 prints as "0.0200" and is shown as ".0200"; 1.5 keeps all of "1.5000".
  const std::string_view shown = step[0] == '0' ? step + 1 : step;
  char line[80];
  std::snprintf(line, sizeof line, "NPTS=%7zu, DT=   ", samples.size());
  text += line;
  text.append(shown);
  text += " SEC\n";
  for (std::size_t i = 0; i < samples.size(); ++i) {
    std::snprintf(line, sizeof line, "%15.7E", samples[i]);
    text += line;
    // A count divisible by five meets both conditions at its last sample, yet gets one line break.
    if (i % 5 == 4 || i + 1 == samples.size()) text += '\n';
  }
  return text;
}

void WritePeerFile(const std::filesystem::path& path, const std::vector<double>& samples, double dt,
                   std::string_view title) {
  const std::string text = PeerFileText(samples, dt, title);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Flushing here brings out buffered write errors, and a failed open too, before the stream is
  // destroyed.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace nj::test
