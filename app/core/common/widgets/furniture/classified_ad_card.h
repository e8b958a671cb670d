#pragma once

#include <QWidget>

class QLabel;

// A classified advert in a member's activities: title, price in naira, location and date.
class ClassifiedAdCard : public QWidget {
  Q_OBJECT

 public:
  // The date's grey in the light look; the dark look takes the theme's muted text.

  // `date` comes already formatted by the caller.
  ClassifiedAdCard(QString title, qint64 price, QString location, QString date, QWidget* parent = nullptr);

  QString priceText() const;
  // The title as shown: at most two lines, the rest cut with an ellipsis.
  QString shownTitle() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void elide();
  void restyle();
  QString title_, location_;
  QLabel* titleLabel_;
  QLabel* price_;
  QLabel* locationLabel_;
  QLabel* date_;
};
