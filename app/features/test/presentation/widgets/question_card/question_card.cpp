/*
 * Builds a question card from one set of parameters, adding the passage, picture and options only
 * when there is something to show. The finished card is not updated in place: its save button
 * starts a request on the saved-questions cubit, and the new state appears when the host builds
 * another card. The rounded background is painted by the card itself and leaves a strip free at
 * the bottom as the gap to the next card.
 */
#include "features/test/presentation/widgets/question_card/question_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/gradient_text.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/di/provider_scope.h"
#include "core/state/start_detached.h"
#include "features/test/presentation/cubit/save_question_cubit.h"
#include "features/test/presentation/widgets/math_text/math_text.h"
#include "features/test/presentation/widgets/question_card/option_row.h"
#include "features/test/presentation/widgets/question_card/save_widget.h"

// The parent supplies the theme and look as well as ownership. Both are read once, so the pill
// keeps the colours it was built with.
QWidget* questionBadge(int number, QWidget* parent) {
  const QString text = QStringLiteral("Question ") + QString::number(number);
  auto* pill = new QWidget(parent);
  pill->setObjectName(QStringLiteral("questionBadge"));
  pill->setAttribute(Qt::WA_StyledBackground);
  const bool dark = kitIsDark(parent);
  // The selector limits the background and radius to the pill itself; without it the label inside
  // would inherit the rule.
  pill->setStyleSheet(QStringLiteral("#questionBadge { background: %1; border-radius: 14px; }")
                          .arg(kitTheme(parent).roles.chipFill.name()));
  auto* row = new QHBoxLayout(pill);
  row->setContentsMargins(12, 4, 12, 4);
  if (dark) {
    auto* label = new QLabel(text, pill);
    label->setObjectName(QStringLiteral("questionBadgeText"));
    row->addWidget(label);
  } else {
    TextStyle style = kitTheme(parent).textTheme.bodySmall;
    style.font.setWeight(QFont::DemiBold);
    auto* label = new GradientText(text, style, kitOrangeToBlue(parent), pill);
    label->setObjectName(QStringLiteral("questionBadgeText"));
    row->addWidget(label);
  }
  // Maximum keeps the pill from growing wider than its label when the layout has room to spare.
  pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return pill;
}

QuestionCard::QuestionCard(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  setObjectName(QStringLiteral("questionCard"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(0);
  column->addWidget(questionBadge(params_.number, this), 0, Qt::AlignLeft);
  column->addSpacing(21);
  const QString passage = params_.passage.value_or(QString());
  // Needs both the flag and a text, so passage_ stays null if either is lacking.
  if (params_.showPassage && !passage.isEmpty()) {
    passage_ = new MathText(passage, &ThemeRoles::mathText, QFont::DemiBold, params_.questionId, this);
    passage_->setObjectName(QStringLiteral("questionPassage"));
    column->addWidget(passage_);
    column->addSpacing(16);
  }
  if (!params_.photo.isEmpty()) {
    photo_ = new NetworkImage(this);
    photo_->setObjectName(QStringLiteral("questionPhoto"));
    photo_->setStoragePath(QStringLiteral("classroom"), params_.photo);
    column->addWidget(photo_);
  }
  question_ = new MathText(params_.question, &ThemeRoles::mathText, QFont::DemiBold, params_.questionId, this);
  question_->setObjectName(QStringLiteral("questionText"));
  column->addWidget(question_);
  column->addSpacing(10);
  // Option A decides for the whole block: when it is empty no row is built, whatever the others
  // hold.
  if (!params_.optionA.isEmpty()) {
    const Brightness brightness = kitIsDark(this) ? Brightness::dark : Brightness::light;
    const QString texts[] = {params_.optionA, params_.optionB, params_.optionC, params_.optionD, params_.optionE};
    // Only E is optional. B, C and D get a row even when their text is empty, which keeps letters
    // and positions in step.
    const int count = params_.optionE.isEmpty() ? 4 : 5;
    for (int i = 0; i < count; ++i) {
      // Index 2 gives 'C' and texts[2]. Both mark flags keep their default of false, so no row
      // shows a check or a cross, and the answer passed is not used for marking.
      OptionRow* row = buildOptions(QString(QChar('A' + i)), texts[i], brightness, QString());
      // The row arrives without a parent and belongs to the caller; from here on the card owns it.
      row->setParent(this);
      options_.append(row);
      column->addWidget(row);
    }
  }
  column->addSpacing(24);
  auto* actions = new QHBoxLayout;
  auto* explain = new Button(QStringLiteral("View Explanation"), params_.onViewExplanation, this);
  explain->setObjectName(QStringLiteral("viewExplanationButton"));
  // Wide enough for its whole label in the app's bold type (a fixed 141 cut its last letter).
  explain->setHugsLabel(16);
  explain->setButtonHeight(34);
  explain->setRadius(200);
  actions->addWidget(explain);
  actions->addStretch(1);
  // The lambda captures the card, which is also the save widget's parent, so the card outlives the
  // button that calls it.
  save_ = new SaveWidget([this] { toggleSaved(); }, params_.isSaved, this);
  actions->addWidget(save_);
  column->addLayout(actions);
  // Sets the margin of the card widget, on top of the layout's 12 on each side. It keeps the
  // content clear of the strip that paintEvent leaves unpainted, so the two values must stay
  // equal.
  setContentsMargins(0, 0, 0, 12);
}

void QuestionCard::toggleSaved() {
  // The cubit is looked up at the tap rather than at construction, when the card may not yet be
  // placed under its provider. One given in the parameters takes precedence.
  std::shared_ptr<SaveQuestionCubit> saved = params_.saved ? params_.saved : read<SaveQuestionCubit>(this);
  // The card shows no outcome itself: the hosting page listens to the holder.
  if (params_.isSaved) {
    // The state the card was built with picks the request, and isSaved is not flipped here; the
    // host must rebuild the card before a tap can do the opposite.
    DeleteQuestionParams remove{params_.questionId};
    startDetached(saved->deleteQuestion(std::move(remove)), this, QStringLiteral("removing the saved question"));
  } else {
    SaveQuestionParams save{params_.questionId, std::nullopt};
    startDetached(saved->saveQuestion(std::move(save)), this, QStringLiteral("saving the question"));
  }
}

void QuestionCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kitTheme(this).card());
  // Stops 12 short of the lower edge: a widget 200 high gets a card 188 high, and the page shows
  // through below it.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -12), 12, 12);
}
