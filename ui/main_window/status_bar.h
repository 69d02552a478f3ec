// A status bar of fixed panels: each panel a lowered bevel with left-aligned text, laid from the
// left at the given widths, the last one reaching the right end; a size grip at the right end.
// Nothing changes the panels once made.
#pragma once

#include <QLabel>
#include <QSizeGrip>
#include <QString>
#include <QWidget>
#include <vector>

namespace nj {

class StatusBar : public QWidget {
  Q_OBJECT

 public:
  struct Panel {
    QString text;
    int width;  // pixels; ignored for the last panel, which reaches the right end
  };
  StatusBar(const std::vector<Panel>& panels, QWidget* parent);

  int PanelCount() const { return static_cast<int>(labels_.size()); }
  QString PanelText(int i) const { return labels_[i]->text(); }
  QRect PanelGeometry(int i) const { return labels_[i]->geometry(); }
  const QSizeGrip* Grip() const { return grip_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<int> widths_;
  std::vector<QLabel*> labels_;
  QSizeGrip* grip_;
};

}  // namespace nj
