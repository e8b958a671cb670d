/*
 * Stacks a bold title over an optional smaller subtitle, both coloured from the theme once, in the
 * constructor.
 */
#include "features/auth/presentation/widgets/title_header.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/text_styles.h"

TitleHeader::TitleHeader(QString title, std::optional<QString> subtitle, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("titleHeader"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(7);
  title_ = new QLabel(std::move(title), this);
  title_->setObjectName(QStringLiteral("titleHeaderTitle"));
  QFont font = title_->font();
  font.setPixelSize(24);
  font.setWeight(QFont::Bold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.03);
  title_->setFont(font);
  QPalette palette = title_->palette();
  // The look is read from the parent, and both labels share it.
  const ThemeData& colours = AppTheme::colours(brightnessOf(parent) == Brightness::dark);
  palette.setColor(QPalette::WindowText, colours.roles.titleInk);
  title_->setPalette(palette);
  column->addWidget(title_);
  // With no value no label is made, and the title stands alone. An empty string still makes one,
  // which keeps its place and the 7-pixel spacing in the column.
  if (subtitle) {
    subtitle_ = new QLabel(*subtitle, this);
    subtitle_->setObjectName(QStringLiteral("titleHeaderSubtitle"));
    QFont small = subtitle_->font();
    small.setPixelSize(12);
    subtitle_->setFont(small);
    QPalette grey = subtitle_->palette();
    // The page-subtitle grey: readable on the card in both looks.
    grey.setColor(QPalette::WindowText, colours.roles.subtitleText);
    subtitle_->setPalette(grey);
    // Only the subtitle wraps; the title stays on one line.
    subtitle_->setWordWrap(true);
    column->addWidget(subtitle_);
  }
}
