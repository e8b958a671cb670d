#pragma once

#include <QLabel>
#include <QPixmap>
#include <QSize>
#include <QString>

// The application's logo in a box of that size, scaled to fit. Its name is drawn in the look's
// ink, so the dark look shows the light-ink variant; chosen at paint time to follow a change of
// look. Without the pictures it reads "Kelvora".
class LookLogo : public QLabel {
 public:
  LookLogo(const QString& lightAsset, const QString& darkAsset, QSize box, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap fitted(const QString& asset) const;

  QPixmap light_;
  QPixmap dark_;
};
