// The status bar's panels and size grip, placed by hand so that the panel edges sit exactly at
// the stated pixel widths.
#include "ui/main_window/status_bar.h"

#include <QResizeEvent>

namespace nj {

// Labels and grip are children of the bar, which deletes them; they get their geometry only in
// resizeEvent.
StatusBar::StatusBar(const std::vector<Panel>& panels, QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  for (const Panel& panel : panels) {
    auto* label = new QLabel(panel.text, this);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setIndent(2);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    labels_.push_back(label);
    // Pushed together with the label, so one index serves both vectors in resizeEvent.
    widths_.push_back(panel.width);
  }
  grip_ = new QSizeGrip(this);
}

void StatusBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int height = event->size().height();
  int left = 0;
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    const bool last = i + 1 == labels_.size();
    // With widths 100, 100, 50 in a bar 800 wide, the last panel starts at 200 and gets 600; in a
    // bar 150 wide it gets 0, not -50.
    const int width = last ? std::max(0, event->size().width() - left) : widths_[i];
    labels_[i]->setGeometry(left, 0, width, height);
    left += width;
  }
  const QSize grip = grip_->sizeHint().boundedTo(QSize(height, height));
  grip_->setGeometry(event->size().width() - grip.width(), height - grip.height(), grip.width(),
                     grip.height());
  // The grip overlaps the last panel, so it has to be on top to be seen and dragged.
  grip_->raise();
}

}  // namespace nj
