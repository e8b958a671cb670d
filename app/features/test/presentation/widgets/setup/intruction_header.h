#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The banner over an instruction page: a light band 70 high with the title at the left.
class IntructionHeader : public QWidget {
  Q_OBJECT

 public:
  IntructionHeader(QString title, bool rounded, QWidget* parent = nullptr);

  QString title() const;
  // Puts `widget` before the title (a way back).
  void setLeading(QWidget* widget);
  bool rounded() const { return rounded_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool rounded_;
  QLabel* title_ = nullptr;
};
