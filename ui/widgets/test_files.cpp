// The windows' tests' files through testing/'s readers and writers.
#include "ui/widgets/test_files.h"

#include "testing/peer_file.h"
#include "testing/test_support.h"

namespace nj::test {

std::string ReadFile(const QString& path) {
  return ReadFile(std::filesystem::path(path.toStdString()));
}

void WritePeerFile(const QString& path, const std::vector<double>& samples, double dt) {
  WritePeerFile(std::filesystem::path(path.toStdString()), samples, dt);
}

}  // namespace nj::test
