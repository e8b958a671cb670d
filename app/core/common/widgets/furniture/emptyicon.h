#pragma once

#include <QByteArray>
#include <QWidget>

// A pale blue 80 × 80 circle with an icon fitted into 40 × 40 in its centre.
class Emptyicon : public QWidget {
  Q_OBJECT

 public:
  explicit Emptyicon(QByteArray iconSvg, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QByteArray svg_;
};
