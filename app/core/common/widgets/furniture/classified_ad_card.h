#pragma once

#include <QWidget>

class QLabel;

// A classified advert in a member's activities: title, price in naira, location and date.
class ClassifiedAdCard : public QWidget {
  Q_OBJECT

 public:
  static constexpr QRgb kRed = 0xFFB70C01;
  static constexpr QRgb kPin = 0xFFD0D5DD;
  static constexpr QRgb kDate = 0xFF55556D;

  // `date` comes already formatted by the caller.
  ClassifiedAdCard(QString title, qint64 price, QString location, QString date, QWidget* parent = nullptr);

  QString priceText() const;
  // The title as shown: at most two lines, the rest cut with an ellipsis.
  QString shownTitle() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void elide();
  QString title_, location_;
  QLabel* titleLabel_;
  QLabel* price_;
  QLabel* locationLabel_;
};
