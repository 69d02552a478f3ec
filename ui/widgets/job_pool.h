// The threads of the windows' background jobs (spectra, suites, screening): a pool of their
// own, never Qt's global pool. The raster paint engine draws with the global pool's threads and
// waits for them, so a long computation there would freeze the window's painting until it ends
// (on a machine of one core the global pool has one thread).
#pragma once

#include <QThreadPool>

namespace nj {

QThreadPool* JobPool();

}  // namespace nj
