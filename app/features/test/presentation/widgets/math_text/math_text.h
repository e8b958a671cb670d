#pragma once

#include <QColor>
#include <QFont>

#include "core/theme/app_theme.h"
#include "features/test/presentation/widgets/math_text/math_html_view.h"

// A question, option, passage or explanation text: HTML with TeX between "\(" and "\)", its
// paragraphs in the caller's colour for the look in force and the caller's weight. Links are
// not tappable.
class MathText : public MathHtmlView {
  Q_OBJECT

 public:
  // `questionId` lets the text show its question's pictures (0: no question).
  MathText(QString text, QColor lightColor, QColor darkColor, int fontWeight = QFont::Normal, qint64 questionId = 0,
           QWidget* parent = nullptr);
  // The paragraphs in a colour role of the theme, as the light and the dark look give it.
  MathText(QString text, QColor ThemeRoles::*role, int fontWeight = QFont::Normal, qint64 questionId = 0,
           QWidget* parent = nullptr);

  QColor lightColor() const { return lightColor_; }
  QColor darkColor() const { return darkColor_; }
  int fontWeight() const { return fontWeight_; }

 protected:
  QString documentStyleSheet(bool dark) const override;

 private:
  QColor lightColor_;
  QColor darkColor_;
  int fontWeight_;
};
