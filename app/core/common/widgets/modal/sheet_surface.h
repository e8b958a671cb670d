#pragma once

#include <QWidget>

// The surface a sheet's content stands on: a rounded card in the theme's card colour. Sheets
// are shown over a transparent layer, so content that paints nothing of its own derives from
// this and keeps its title, text and fields off the scrim.
class SheetSurface : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRadius = 12;

  // `bottomEdge`: the surface runs along the window's bottom edge, so only its top corners round.
  explicit SheetSurface(bool bottomEdge = false, QWidget* parent = nullptr);

  QColor surfaceColor() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool bottomEdge_;
};
