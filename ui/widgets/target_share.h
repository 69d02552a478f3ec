// The design target the spectrum window and the suite window share: the last one chosen in
// either (through its target dialog, or a suite file opened). The owner of both windows (the
// workbench) holds the share and hands it to each; neither window knows the other. Removing a
// window's target is its own affair: the share keeps the last target chosen.
#pragma once

#include <QObject>
#include <memory>

#include "design/target_spectrum.h"

namespace nj {

class TargetShare : public QObject {
  Q_OBJECT

 public:
  explicit TargetShare(QObject* parent = nullptr) : QObject(parent) {}

  // The last target chosen; null before one.
  const std::shared_ptr<const TargetSpectrum>& Target() const { return target_; }
  // A window chose `target`: every window sharing it is told (Chosen). Null, or the target
  // already shared, changes nothing.
  void Choose(std::shared_ptr<const TargetSpectrum> target);

 signals:
  void Chosen(const std::shared_ptr<const TargetSpectrum>& target);

 private:
  std::shared_ptr<const TargetSpectrum> target_;
};

}  // namespace nj
