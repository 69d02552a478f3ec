// Label placement along the diagonals: candidate centres stepped along each line from its
// preferred end, the first that fits taken. Overlap of two turned boxes by the separating axis
// theorem (two convex polygons are disjoint when their projections on one of their edges'
// normals are).
#include "presentation/diagonal_labels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nj {

namespace {

std::array<ScreenPoint, 4> RectBox(const ScreenRect& r) {
  return {ScreenPoint{r.left, r.top}, ScreenPoint{r.right, r.top}, ScreenPoint{r.right, r.bottom},
          ScreenPoint{r.left, r.bottom}};
}

// True when the projections of the two boxes on the normal of some edge of `a` are apart.
bool SeparatedByEdgeOf(const std::array<ScreenPoint, 4>& a, const std::array<ScreenPoint, 4>& b) {
  for (std::size_t i = 0; i < 4; ++i) {
    const ScreenPoint p = a[i], q = a[(i + 1) % 4];
    const double nx = q.y - p.y, ny = p.x - q.x;
    double a_lo = INFINITY, a_hi = -INFINITY, b_lo = INFINITY, b_hi = -INFINITY;
    for (const ScreenPoint& c : a) {
      const double s = c.x * nx + c.y * ny;
      a_lo = std::min(a_lo, s);
      a_hi = std::max(a_hi, s);
    }
    for (const ScreenPoint& c : b) {
      const double s = c.x * nx + c.y * ny;
      b_lo = std::min(b_lo, s);
      b_hi = std::max(b_hi, s);
    }
    if (a_hi <= b_lo || b_hi <= a_lo) return true;
  }
  return false;
}

bool Inside(const std::array<ScreenPoint, 4>& box, const ScreenRect& r) {
  return std::all_of(box.begin(), box.end(), [&](const ScreenPoint& c) {
    return c.x >= r.left && c.x <= r.right && c.y >= r.top && c.y <= r.bottom;
  });
}

}  // namespace

std::array<ScreenPoint, 4> TurnedBox(ScreenPoint centre, double width, double height,
                                     double angle) {
  const double radians = angle * std::numbers::pi / 180;
  const double c = std::cos(radians), s = std::sin(radians);
  const double hw = width / 2, hh = height / 2;
  std::array<ScreenPoint, 4> box;
  const double dx[4] = {-hw, hw, hw, -hw}, dy[4] = {-hh, -hh, hh, hh};
  for (int i = 0; i < 4; ++i)
    box[i] = {centre.x + dx[i] * c - dy[i] * s, centre.y + dx[i] * s + dy[i] * c};
  return box;
}

bool BoxesOverlap(const std::array<ScreenPoint, 4>& a, const std::array<ScreenPoint, 4>& b) {
  return !SeparatedByEdgeOf(a, b) && !SeparatedByEdgeOf(b, a);
}

std::vector<LabelPlace> PlaceDiagonalLabels(const std::vector<LabelRequest>& labels,
                                            const ScreenRect& plot,
                                            const std::vector<ScreenRect>& keep_clear, double gap) {
  std::vector<LabelPlace> places(labels.size());
  const ScreenRect inner{plot.left + gap, plot.top + gap, plot.right - gap, plot.bottom - gap};
  // Boxes already taken, grown by the gap all round (kept-clear boxes as given, grown too).
  std::vector<std::array<ScreenPoint, 4>> taken;
  for (const ScreenRect& r : keep_clear)
    taken.push_back(RectBox({r.left - gap, r.top - gap, r.right + gap, r.bottom + gap}));

  for (std::size_t i = 0; i < labels.size(); ++i) {
    const LabelRequest& label = labels[i];
    const double dx = label.to.x - label.from.x, dy = label.to.y - label.from.y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0) || !(label.width > 0) || !(label.height > 0)) continue;
    // Reading left to right: the angle of the line taken with dx >= 0.
    double angle = std::atan2(dx >= 0 ? dy : -dy, std::abs(dx)) * 180 / std::numbers::pi;
    if (angle <= -90) angle += 180;
    const double ux = dx / length, uy = dy / length;
    const double first = label.width / 2 + 3 * gap;
    const double step = std::max(4.0, label.width / 6);
    for (double s = first; s <= length - first; s += step) {
      const ScreenPoint centre{label.from.x + ux * s, label.from.y + uy * s};
      const auto box = TurnedBox(centre, label.width, label.height, angle);
      if (!Inside(box, inner)) continue;
      if (std::any_of(taken.begin(), taken.end(),
                      [&](const auto& other) { return BoxesOverlap(box, other); }))
        continue;
      places[i] = {true, centre, angle};
      taken.push_back(TurnedBox(centre, label.width + 2 * gap, label.height + 2 * gap, angle));
      break;
    }
  }
  return places;
}

}  // namespace nj
