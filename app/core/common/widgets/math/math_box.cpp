/*
 * Composes boxes into groups: MathBox::add() grows a group to cover each child, and MathRow sets
 * children side by side at a running x until take() hands over the group and starts afresh.
 */
#include "core/common/widgets/math/math_box.h"

#include <algorithm>

MathBox MathBox::rule(qreal width, qreal height, qreal depth) {
  MathBox box;
  box.kind = Kind::Rule;
  box.width = width;
  box.height = height;
  box.depth = depth;
  return box;
}

MathBox MathBox::kern(qreal width) {
  MathBox box;
  box.width = width;
  return box;
}

void MathBox::add(MathBox box, qreal x, qreal y) {
  width = std::max(width, x + box.width);
  // A box of height 10 and depth 2 placed at y = -4 reaches 14 above the baseline and adds no
  // depth.
  height = std::max(height, box.height - y);
  depth = std::max(depth, box.depth + y);
  children.push_back(Placed{x, y, std::move(box)});
}

void MathRow::append(MathBox box, qreal shift) {
  // Read before the box is moved away below.
  const qreal advance = box.width;
  group_.italic = box.italic;
  if (box.kind != MathBox::Kind::Group || !box.children.empty() || box.height > 0 || box.depth > 0)
    group_.add(std::move(box), x_, shift);
  x_ += advance;
}

MathBox MathRow::take() {
  MathBox result = std::move(group_);
  // The running x replaces the covered width, so trailing space counts too.
  result.width = x_;
  group_ = MathBox();
  x_ = 0;
  return result;
}
