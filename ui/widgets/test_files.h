// Files in the windows' tests, named by the QString paths the windows use.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace nj::test {

// The whole content of the file; empty when it cannot be read.
std::string ReadFile(const QString& path);

// A PEER record of `samples` in g at `dt`, as testing/peer_file writes it.
void WritePeerFile(const QString& path, const std::vector<double>& samples, double dt);

}  // namespace nj::test
