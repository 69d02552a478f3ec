// What the screenshot programs share: letting a window's jobs finish, and saving its picture.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstdio>
#include <functional>

namespace nj::screenshots {

// Runs the events until busy() is false and at least 0.4 s have passed (the last repaints),
// giving up after two minutes.
inline void Settle(const std::function<bool()>& busy) {
  QElapsedTimer clock;
  clock.start();
  do {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  } while ((busy() || clock.elapsed() < 400) && clock.elapsed() < 120000);
}

inline bool Save(QWidget& window, const QString& path) {
  const bool saved = window.grab().save(path);
  std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
  return saved;
}

}  // namespace nj::screenshots
