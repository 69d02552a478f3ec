// The windows' job pool.
#include "ui/job_pool.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>

namespace nj {

QThreadPool& JobPool() {
  // Its destructor, at exit, waits for the jobs still running (those dropped are cancelled).
  static QThreadPool pool;
  static const bool sized = [] {
    pool.setMaxThreadCount(std::max(4, QThread::idealThreadCount()));
    return true;
  }();
  (void)sized;
  return pool;
}

}  // namespace nj
