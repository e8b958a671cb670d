#pragma once

#include <QByteArray>
#include <QWidget>
#include <functional>

// A tappable row of a sheet: a tinted 24 × 24 picture and a label on a grey rounded fill; Tab
// reaches it and Space or Enter taps it.
class ListIcon : public QWidget {
  Q_OBJECT

 public:
  ListIcon(QString label, std::function<void()> onTap, QByteArray iconSvg, QWidget* parent = nullptr);
  QString label() const { return label_; }
  QSize sizeHint() const override { return {300, 48}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString label_;
  std::function<void()> onTap_;
  QByteArray iconSvg_;
};
