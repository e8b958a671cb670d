/*
 * Builds the question lists' "Ask a Question" button; the caller places it and supplies what a
 * press does.
 */
#include "features/community_questions/presentation/widgets/ask_question_button.h"

#include <QLabel>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/rounded_button.h"
#include "core/utils/text_styles.h"

RoundedButton* askQuestionButton(std::function<void()> onPressed, QWidget* parent) {
  auto* button = new RoundedButton(QStringLiteral("Ask a Question"), std::move(onPressed), parent);
  button->setButtonWidth(240);
  button->setButtonHeight(56);
  // The fixed size keeps layouts from stretching the button and lets callers rely on its height()
  // before it is first shown.
  button->setFixedSize(240, 56);
  auto* plus = new QLabel(QStringLiteral("+"));
  QFont plusFont = enlargedFont(plus->font(), 4);
  plusFont.setWeight(QFont::Bold);
  plus->setFont(plusFont);
  button->setPrefix(plus);
  // Button and "+" are coloured together from the same theme, so the sign always matches the text
  // beside it.
  kitFollowLook(button, [button, plus] {
    const ThemeData& look = kitTheme(button);
    button->setColor(look.roles.titleInk);
    button->setTextColor(look.roles.titleInkInverse);
    plus->setStyleSheet(QStringLiteral("color: %1;").arg(look.roles.titleInkInverse.name()));
  });
  return button;
}
