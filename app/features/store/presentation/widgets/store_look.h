#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
struct StoreColours;

// The store's colours of the look the view is shown in.
const StoreColours& storeLook(const QWidget* context);

// The font of the context's look at a pixel size and weight.
QFont storeFont(const QWidget* context, int pixelSize, int weight = 500);
// A plain-text label in that font and colour, on a transparent background; a text past the kit's
// bound is cut to it (cutShortText).
QLabel* storeLabel(const QString& text, const QFont& font, const QColor& ink, QWidget* parent);
// Recolours a label made by storeLabel.
void setLabelInk(QLabel* label, const QColor& ink);
// "₦" and the price without its fraction ("₦1999" for 1999.99), or "₦--" without a price.
QString storePrice(const double* price);

// A rounded box whose fill, and outline when given, are read from the look at every paint, so a
// look switched while it shows repaints it: the cart's total, the payment's panels, the amount.
class StoreBox : public QWidget {
 public:
  using Colour = std::function<QColor(const QWidget* box)>;
  StoreBox(Colour fill, int radius, Colour border = {}, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Colour fill_, border_;
  int radius_;
};

// The bar along a page's bottom edge: the surface with a thin line above.
class StoreBottomBar : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A small round badge with a number: the cart's count beside its buttons and titles.
class CountBadge : public QWidget {
  Q_OBJECT

 public:
  CountBadge(QSize size, QColor fill, QColor ink, QWidget* parent = nullptr);

  void setCount(qint64 count);
  qint64 count() const { return count_; }
  QString text() const { return QString::number(count_); }
  QSize sizeHint() const override { return size_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSize size_;
  QColor fill_, ink_;
  qint64 count_ = 0;
};
