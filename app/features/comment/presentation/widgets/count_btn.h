#pragma once

#include <QAbstractButton>
#include <QByteArray>

// The pill with an icon and a number under the comment cards: likes, dislikes, replies.
class CountBtn : public QAbstractButton {
  Q_OBJECT

 public:
  CountBtn(QByteArray iconSvg, QString count, bool active = false, QWidget* parent = nullptr);

  QString count() const { return text(); }
  bool active() const { return active_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QByteArray iconSvg_;
  bool active_;
};
