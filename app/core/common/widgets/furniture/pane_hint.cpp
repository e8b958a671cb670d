/*
 * Shows an icon, a title and a message in the middle of a pane. Equal stretches above and below
 * centre the block vertically, and a nested row centres it sideways. setHint() swaps the contents
 * in place, so the widgets, fonts and layout built by the constructor stay.
 */
#include "core/common/widgets/furniture/pane_hint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/emptyicon.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/text_styles.h"

PaneHint::PaneHint(KitGlyph glyph, const QString& title, const QString& message, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PaneHint"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->addStretch(1);
  // The texts wrap inside a column of at most kTextWidth that stands in the middle.
  auto* row = new QHBoxLayout;
  auto* inner = new QWidget(this);
  inner->setMaximumWidth(kTextWidth);
  auto* texts = new QVBoxLayout(inner);
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(12);
  badge_ = new Emptyicon(glyph, inner);
  texts->addWidget(badge_, 0, Qt::AlignHCenter);
  texts->addSpacing(4);
  title_ = new QLabel(title, inner);
  title_->setObjectName(QStringLiteral("paneHintTitle"));
  message_ = new QLabel(message, inner);
  message_->setObjectName(QStringLiteral("paneHintMessage"));
  for (QLabel* label : {title_, message_}) {
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    texts->addWidget(label);
  }
  title_->setFont(textBoldLg(this).font);
  message_->setFont(textSm(this).font);
  row->addStretch(1);
  // The factor of 100 against 1 and 1 gives the texts nearly all the width until they reach their
  // maximum. In a pane 648 wide, the margins leave 600: the column takes 360 and each side about
  // 120.
  row->addWidget(inner, 100);
  row->addStretch(1);
  column->addLayout(row);
  column->addStretch(1);
  // The theme is looked up inside the callback, so each run takes the colours of the look then in
  // force.
  kitFollowLook(this, [this] {
    const ThemeData& theme = kitTheme(this);
    title_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(kitCss(theme.roles.titleInk)));
    message_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(kitCss(theme.roles.mutedText)));
  });
}

void PaneHint::setHint(KitGlyph glyph, const QString& title, const QString& message) {
  badge_->setGlyph(glyph);
  title_->setText(title);
  message_->setText(message);
}

QString PaneHint::title() const { return title_->text(); }
QString PaneHint::message() const { return message_->text(); }
