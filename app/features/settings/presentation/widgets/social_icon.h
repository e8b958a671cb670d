#pragma once

#include <QAbstractButton>
#include <QString>

// A round bordered button with a social network's icon; a tap opens its link by the link rule
// (a link that cannot be opened does nothing).
class SocialIcon : public QAbstractButton {
  Q_OBJECT
 public:
  SocialIcon(QString icon, QString link, QWidget* parent = nullptr);
  QString link() const { return link_; }
  QSize sizeHint() const override { return {44, 44}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString icon_;
  QString link_;
};
