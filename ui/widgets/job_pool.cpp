// One pool for the application, of at least two threads: a spectrum and its marker are computed
// side by side, and a replaced job runs on to its next cancellation check. The application owns
// it, so that its end waits for the jobs still running (as it waits for Qt's global pool).
#include "ui/widgets/job_pool.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <algorithm>

namespace nj {

QThreadPool* JobPool() {
  static QPointer<QThreadPool> pool;
  if (!pool) {
    pool = new QThreadPool(QCoreApplication::instance());
    pool->setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
  }
  return pool;
}

}  // namespace nj
