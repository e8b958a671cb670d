#pragma once

#include <QString>
#include <functional>

#include "core/common/widgets/modal/sheet_surface.h"

class MathTextLink;
class QLabel;
class QScrollArea;

// The whole of a product's text (HTML with maths) in a sheet 450 wide: a close button at the top,
// the title over a divider, and the text with its links in a scroll view.
class ProductDescriptionModal : public SheetSurface {
  Q_OBJECT

 public:
  static constexpr int kWidth = 450;
  // The sheet's share of the window's height.
  static constexpr qreal kHeightShare = 0.9;

  ProductDescriptionModal(QString text, QString title, std::function<void()> onClose, QWidget* parent = nullptr);

  // Shows the sheet over the window of `context`, 90 % of its height; its close button closes it.
  static ProductDescriptionModal* open(QWidget* context, const QString& text, const QString& title);

  QString title() const;
  MathTextLink* body() const { return body_; }
  QScrollArea* scrollArea() const { return scroll_; }

 private:
  QLabel* title_;
  MathTextLink* body_;
  QScrollArea* scroll_;
};
