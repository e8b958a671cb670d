/*
 * Shows a member's question with a button that leads to its answers. The constructor fills the
 * labels from the QuestionActivity and also packs the same details into an AnsweredQuestion, which
 * travels with the button's click. Theme colours for the text and the button are set together in
 * one callback.
 */
#include "features/user_activity/presentation/widgets/user_question_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/rounded_button.h"
#include "core/utils/date_utils.h"
#include "core/utils/text_utils.h"
#include "features/community_questions/presentation/widgets/user_ans_card.h"

UserQuestionCard::UserQuestionCard(const QuestionActivity& question, const ActivityAuthor& author, QWidget* parent)
    : ActivityCardFrame(parent), id_(question.id) {
  setObjectName(QStringLiteral("UserQuestionCard"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(10);
  title_ = activityTitle(StringExtension::capitalize(question.title), this);
  title_->setObjectName(QStringLiteral("UserQuestionCardTitle"));
  column->addWidget(title_);
  author_ = new ActivityAuthorRow(author, 20, QString(), formatDate(question.created_at), this);
  column->addWidget(author_);
  question_ = new QLabel(this);
  question_->setObjectName(QStringLiteral("UserQuestionCardQuestion"));
  // A question containing markup is shown literally, not rendered as rich text.
  question_->setTextFormat(Qt::PlainText);
  question_->setWordWrap(true);
  column->addWidget(question_);
  setLongPlainText(question_, question.question);
  answer_ = new RoundedButton(QStringLiteral("Answer This"), {}, this);
  answer_->setObjectName(QStringLiteral("UserQuestionCardAnswer"));
  answer_->setButtonWidth(109);
  answer_->setButtonHeight(34);
  answer_->setFixedSize(109, 34);
  answer_->setFontWeight(QFont::Medium);
  // The question and author parameters are references that may be gone by the time of a click, so
  // the callback keeps this copy. Its title is capitalised just like the one on the card, so both
  // read the same.
  const AnsweredQuestion answered{StringExtension::capitalize(question.title), question.question, author.name,
                                  formatDate(question.created_at)};
  // Having this as the receiver ends the connection with the card, which the callback needs
  // because it reads id_ through this.
  connect(answer_, &RoundedButton::clicked, this,
          [this, answered] { UserAnsCard::openAnswers(this, id_, QStringLiteral("false"), answered); });
  column->addWidget(answer_, 0, Qt::AlignLeft);
  kitFollowLook(this, [this] {
    const ThemeData& theme = kitTheme(this);
    question_->setStyleSheet(QStringLiteral("color: %1;").arg(theme.textColor.name()));
    answer_->setColor(theme.primary());
    answer_->setTextColor(theme.onPrimary());
  });
}
