#pragma once

// How wide a page's content stands in a desktop window. Fields and lines run across a 1,280-wide
// window are hard to read and to fill, and a phone-wide column leaves most of it empty: a page
// puts its content in a column of one of these widths, centred, and on a narrower window the
// column takes the width it is given, as it always did.

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QWidget>

namespace page_column {

// A form: its fields and the button under them.
inline constexpr int kFormWidth = 560;
// A column read from top to bottom: an order to pay, a receipt's instructions, a menu.
inline constexpr int kReadingWidth = 720;
// A list of cards.
inline constexpr int kListWidth = 880;

// Lays `column` into the horizontal `row` between two equal stretches, at most `maxWidth` wide:
// that wide and centred when the row has room, the whole row on a narrower window. Stretches
// rather than an alignment: an aligned item is given its plain size hint, which measures
// wrapping texts too short.
inline void addCentred(QBoxLayout* row, QWidget* column, int maxWidth) {
  column->setMaximumWidth(maxWidth);
  row->addStretch(1);
  row->addWidget(column, 1000);
  row->addStretch(1);
}

// A box holding `column` so, for a place that takes one widget (a scroll area, a layout's slot).
inline QWidget* centredBox(QWidget* column, int maxWidth, QWidget* parent = nullptr) {
  auto* box = new QWidget(parent);
  box->setAutoFillBackground(false);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  column->setParent(box);
  addCentred(row, column, maxWidth);
  return box;
}

}  // namespace page_column
