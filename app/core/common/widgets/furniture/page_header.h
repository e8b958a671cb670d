#pragma once

#include <QByteArray>
#include <QColor>
#include <QWidget>
#include <optional>

#include "core/theme/app_theme.h"

class QLabel;

// A page's heading: title above a grey subtitle, with a round icon badge at the far end.
class PageHeader : public QWidget {
  Q_OBJECT

 public:
  // The badge colour is required, so it comes before the optional sizes and title style.
  PageHeader(QString title, QString subtitle, QByteArray iconSvg, bool bordered, QColor badgeColour,
             int badgeHeight = 52, int badgeWidth = 52, std::optional<TextStyle> titleStyle = std::nullopt,
             QWidget* parent = nullptr);

  QString title() const;
  QString subtitle() const;
  QWidget* badge() const { return badge_; }
  bool bordered() const { return bordered_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void restyle();

  QLabel* title_;
  QLabel* subtitle_;
  QWidget* badge_;
  bool bordered_;
};
