/*
 * Builds a sheet with the member's question on top, a scrolling list of similar ones and an "Ask
 * again" button. Changes of the holder run render(), which rebuilds the cards for the post's
 * states and ignores the others. The sheet does not close itself or post anything: its two buttons
 * only call the functions the caller gave. Its height is set from the window each time it is
 * shown.
 */
#include "features/community_questions/presentation/widgets/questions_modal.h"

#include <QLabel>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/close.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/rounded_button.h"
#include "core/utils/text_styles.h"
#include "features/community_questions/presentation/bloc/school_question_bloc.h"
#include "features/community_questions/presentation/widgets/user_ans_card.h"

// Either function may be empty, in which case its button does nothing. Without a holder the list
// stays empty.
QuestionsModal::QuestionsModal(std::function<void()> onClose, std::function<void()> onAskAgain, QString question,
                               std::shared_ptr<SchoolQuestionBloc> bloc, QWidget* parent)
    : SheetSurface(false, parent),
      onClose_(std::move(onClose)),
      onAskAgain_(std::move(onAskAgain)),
      bloc_(std::move(bloc)) {
  setObjectName(QStringLiteral("QuestionsModal"));
  setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 20);
  column->setSpacing(12);
  auto* close = new Close(
      [this] {
        if (onClose_) onClose_();
      },
      this);
  close->setObjectName(QStringLiteral("QuestionsModalClose"));
  close->setFixedSize(34, 34);
  column->addWidget(close, 0, Qt::AlignLeft);

  auto* title = new QLabel(QStringLiteral("We found some related questions"), this);
  title->setObjectName(QStringLiteral("QuestionsModalTitle"));
  QFont titleFont = enlargedFont(title->font(), 4);
  titleFont.setWeight(QFont::DemiBold);
  title->setFont(titleFont);
  column->addWidget(title);

  line_ = new QLabel(this);
  line_->setObjectName(QStringLiteral("QuestionsModalQuestion"));
  line_->setWordWrap(true);
  line_->setTextFormat(Qt::RichText);
  // A long question shows its start, with a way to read the rest that leaves room for the list.
  const TextCut cut = cutLongText(question);
  // The label reads rich text for the bold part, so the question is escaped first: "a < b" goes in
  // as "a &lt; b" and shows as typed. Unescaped, markup in a question would be taken as
  // formatting.
  line_->setText(QStringLiteral("Questions: ") + QStringLiteral("<b>") + cut.shown.toHtmlEscaped() +
                 QStringLiteral("</b>"));
  column->addWidget(line_);
  if (cut.cut) {
    // The question is moved away here, so nothing after this may read it.
    more_ = new ReadMore(std::move(question), line_, this);
    more_->setOpenHeight(kQuestionOpenHeight);
    column->addWidget(more_);
  }

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("QuestionsModalList"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  cards_ = new QWidget(scroll);
  cardColumn_ = new QVBoxLayout(cards_);
  cardColumn_->setContentsMargins(0, 0, 0, 0);
  cardColumn_->setSpacing(12);
  scroll->setWidget(cards_);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  scroll->viewport()->setAutoFillBackground(false);
  cards_->setAutoFillBackground(false);
  // The stretch gives the list the height the other rows leave over, and the list scrolls within
  // it.
  column->addWidget(scroll, 1);

  askAgain_ = new RoundedButton(QStringLiteral("Ask again"), {}, this);
  askAgain_->setObjectName(QStringLiteral("QuestionsModalAskAgain"));
  askAgain_->setButtonHeight(48);
  connect(askAgain_, &RoundedButton::clicked, this, [this] {
    if (onAskAgain_) onAskAgain_();
  });
  column->addWidget(askAgain_);
  kitFollowLook(this, [this] {
    const ThemeData& theme = kitTheme(this);
    askAgain_->setColor(theme.primary());
    askAgain_->setTextColor(theme.onPrimary());
    line_->setStyleSheet(QStringLiteral("color: %1;").arg(theme.textColor.name()));
  });

  if (bloc_) connect(bloc_.get(), &StateNotifier::changed, this, &QuestionsModal::render);
  // Shows a result the holder already has, since changed will not be sent again for it.
  render();
}

int QuestionsModal::cardCount() const {
  // Counts direct children only, which is why render() makes cards_ the parent of each card.
  return static_cast<int>(cards_->findChildren<UserAnsCard*>(QString(), Qt::FindDirectChildrenOnly).size());
}

void QuestionsModal::render() {
  if (!bloc_) return;
  const SchoolQuestionState& state = bloc_->state();
  // The list's own states leave the sheet as it is.
  if (!isSchoolQuestionActionState(state)) return;
  // takeAt() returns null once the layout is empty, which ends the loop. A layout item does not
  // own its widget, so both are deleted, the widget first because the item leads to it. The
  // closing stretch has no widget, and deleting null does nothing.
  while (QLayoutItem* item = cardColumn_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // Any other state of the post leaves the list empty.
  if (const auto* found = std::get_if<SchoolQuestionActionSchoolQuestionLoaded>(&state)) {
    for (const SchoolQuestion& question : found->foundItems) cardColumn_->addWidget(new UserAnsCard(question, cards_));
  }
  // Keeps a few cards at the top instead of spread over the height. The next render() removes this
  // stretch with the cards, so they never pile up.
  cardColumn_->addStretch(1);
}

void QuestionsModal::showEvent(QShowEvent* event) {
  SheetSurface::showEvent(event);
  fitWindow();
}

// Leaves 80 pixels of the window free but never goes below 320: a window 900 high gives 820, one
// 350 high gives 320. A sheet that is its own window is left alone, as it would otherwise be
// measured against itself.
void QuestionsModal::fitWindow() {
  // As high as the window allows, short of its top.
  if (QWidget* window = this->window(); window && window != this) setFixedHeight(std::max(320, window->height() - 80));
}
