// Where the tripartite grid's labels go on screen: each label lies along its line, reading left
// to right, wholly inside the plot, clear of every label placed before it and of the boxes the
// caller keeps clear (the legend, the marker's box). A label that finds no such place along its
// line is left out, so that no two labels ever overprint, whatever the zoom.
//
// Pixels, y growing downwards (the screen's convention); angles in degrees, clockwise.
#pragma once

#include <array>
#include <vector>

namespace nj {

struct ScreenPoint {
  double x = 0, y = 0;
};

struct ScreenRect {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// One labelled line: its ends inside the plot (`from` the end the label prefers to sit near)
// and its text box before turning (width and height, pixels).
struct LabelRequest {
  ScreenPoint from, to;
  double width = 0, height = 0;
};

struct LabelPlace {
  bool shown = false;
  ScreenPoint centre;
  double angle = 0;  // degrees clockwise, within (-90, 90]
};

// The corners of a text box of `width` × `height` centred at `centre`, turned by `angle`.
std::array<ScreenPoint, 4> TurnedBox(ScreenPoint centre, double width, double height, double angle);
// True when two convex quadrilaterals share any interior point (touching edges do not count).
bool BoxesOverlap(const std::array<ScreenPoint, 4>& a, const std::array<ScreenPoint, 4>& b);

// Places the labels in the order given (earlier ones win), `gap` pixels apart at least and
// from the plot's edges.
std::vector<LabelPlace> PlaceDiagonalLabels(const std::vector<LabelRequest>& labels,
                                            const ScreenRect& plot,
                                            const std::vector<ScreenRect>& keep_clear,
                                            double gap = 2);

}  // namespace nj
