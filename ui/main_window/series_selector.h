// The series selector (ComboBox1): a drop-down list whose items are drawn as the platform draws
// owner-drawn items of fixed height when no drawing handler is given. Each item's rectangle is
// filled with the normal or the selected background and the item's text is written from the
// rectangle's top, 2 pixels from its left edge in the open list and 1 pixel in from the left and
// the top in the closed box. Items are 16 pixels high.
#pragma once

#include <QComboBox>
#include <QRect>

namespace nj {

class SeriesSelector : public QComboBox {
  Q_OBJECT

 public:
  static constexpr int kItemHeight = 16;
  static constexpr int kListTextIndent = 2;  // open list: from the item's left edge
  static constexpr int kBoxTextIndent = 1;   // closed box: from the item's left and top edges

  explicit SeriesSelector(QWidget* parent = nullptr);

  // The closed box's item rectangle: the field beside the drop-down arrow.
  QRect ItemRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace nj
