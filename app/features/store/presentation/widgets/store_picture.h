#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

class QPainter;

// One of the store's pictures by its asset path ("assets/images/pdf.png"): the kinds' icons, the
// quick cards' and the WhatsApp panel's artwork, the cart and the empty cart. The artwork is drawn
// here, so it scales and needs no files; the path stays on the view (property "picture") for the
// views and tests that ask which picture shows.
class StorePicture : public QWidget {
  Q_OBJECT

 public:
  StorePicture(QString asset, QSize size, QWidget* parent = nullptr);

  QString asset() const { return asset_; }
  // The corner radius of square pictures, clipping what is drawn (0: none).
  void setCornerRadius(int radius);
  // Tints decorative artwork in one colour instead of its own.
  void setTint(std::optional<QColor> tint);

  QSize sizeHint() const override { return size_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintArtwork(QPainter& painter) const;

  QString asset_;
  QSize size_;
  int radius_ = 0;
  std::optional<QColor> tint_;
};
