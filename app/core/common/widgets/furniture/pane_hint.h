#pragma once

#include <QWidget>

#include "core/common/widgets/furniture/kit_glyph.h"

class Emptyicon;
class QLabel;

// What the empty side of a two-pane page says until the student picks something on the other
// side: the kit's empty-view icon (a line icon in a pale circle), a title and one line of what to
// do, standing in the middle of the pane at a reading width.
class PaneHint : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTextWidth = 360;

  PaneHint(KitGlyph glyph, const QString& title, const QString& message, QWidget* parent = nullptr);

  void setHint(KitGlyph glyph, const QString& title, const QString& message);
  QString title() const;
  QString message() const;
  QLabel* titleLabel() const { return title_; }
  QLabel* messageLabel() const { return message_; }

 private:
  Emptyicon* badge_;
  QLabel* title_;
  QLabel* message_;
};
