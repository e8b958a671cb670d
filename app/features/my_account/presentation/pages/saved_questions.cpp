/*
 * Lists saved questions, for one system user or for all, and lets the member read an explanation
 * or clear the list. Requests go to the shared SaveQuestionCubit and answers come back through its
 * changed signal to onState(), which copies the loaded questions into questions_ and sets the
 * badge and the list view. Rows and explanation sheets are built from questions_ by index, so that
 * copy and the row count must change together. The two subclasses at the end merely fix the user,
 * the close button and the router.
 */
#include "features/my_account/presentation/pages/saved_questions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/close.h"
#include "core/common/widgets/furniture/empty_box.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/modal/confirm_modal.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/state/start_detached.h"
#include "core/utils/all_images.h"
#include "features/my_account/presentation/widgets/top_again_watcher.h"
#include "features/test/presentation/cubit/save_question_cubit.h"
#include "features/test/presentation/widgets/explanation/explanation_modal.h"
#include "features/test/presentation/widgets/question_card/question_card.h"

// The holder is looked up from `parent`, so the parent must be placed where it is provided. The
// list view, its row builder and the signal connections are set up before the first reload(),
// whose answer ends in onState() and needs them.
SavedQuestionsView::SavedQuestionsView(std::optional<qint64> systemUserId, bool inSheet, AppRouter* router,
                                       QWidget* parent)
    : QWidget(parent), systemUserId_(systemUserId), saved_(read<SaveQuestionCubit>(parent)) {
  const ThemeData& theme = kitTheme(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 0);
  column->setSpacing(14);

  auto* actions = new QHBoxLayout;
  // As a page the view has no close button; in a sheet the button closes this very widget through
  // its overlay host.
  if (inSheet) {
    auto* close = new Close([this] {
      if (OverlayHost* host = OverlayHost::of(this)) host->close(this);
    });
    close->setObjectName(QStringLiteral("closeSheetButton"));
    actions->addWidget(close);
  }
  actions->addStretch(1);
  clear_ = new Button(
      QStringLiteral("Clear all Saved questions"), [this] { confirmClear(); }, this);
  clear_->setObjectName(QStringLiteral("clearSavedButton"));
  clear_->setHugsLabel(20);
  actions->addWidget(clear_);
  column->addLayout(actions);

  auto* heading = new QHBoxLayout;
  heading->setSpacing(10);
  auto* title = new QLabel(QStringLiteral("Saved questions"), this);
  title->setObjectName(QStringLiteral("savedTitle"));
  title->setStyleSheet(QStringLiteral("font-size:20px;font-weight:700;"));
  heading->addWidget(title);
  // Dashes stand for a count not known, as opposed to 0 for a list that came back empty. onState()
  // puts them back whenever it drops the list.
  badge_ = new QLabel(QStringLiteral("--"), this);
  badge_->setObjectName(QStringLiteral("savedCountBadge"));
  badge_->setAlignment(Qt::AlignCenter);
  badge_->setMinimumWidth(28);
  badge_->setStyleSheet(
      QStringLiteral("background:%1;color:%2;border-radius:10px;padding:2px 8px;font-weight:600;")
          .arg(kitCss(theme.roles.chipFill), kitCss(kitReadableOn(theme.textColor, theme.roles.chipFill))));
  heading->addWidget(badge_);
  heading->addStretch(1);
  column->addLayout(heading);

  list_ = new StatusListView(this);
  list_->setObjectName(QStringLiteral("savedList"));
  auto* empty = new EmptyBox(kEmptyTitle, kEmptyMessage);
  empty->setPicture(AllImages::instance().emptySub, {86, 76});
  list_->setEmptyView(empty);
  list_->setEstimatedRowHeight(320);
  list_->setRowSpacing(12);
  list_->setRowBuilder([this](int index) -> QWidget* {
    // An index outside the held questions yields no widget instead of reading past the end of the
    // list.
    if (index < 0 || index >= questions_.size()) return nullptr;
    const QuestionEntity& question = questions_.at(index);
    QuestionCard::Params params;
    params.question = question.question;
    params.photo = question.photo;
    // Rows count from 0 and questions from 1, so row 0 is shown as number 1. openExplanation()
    // numbers its sheet the same way.
    params.number = index + 1;
    params.optionA = question.optionA;
    params.optionB = question.optionB;
    params.optionC = question.optionC;
    params.optionD = question.optionD;
    params.optionE = question.optionE;
    params.questionId = question.questionId;
    params.passage = question.content;
    params.showPassage = true;
    params.isSaved = true;
    params.saved = saved_;
    // The card's callback holds a guarded pointer, so it does nothing once the view is gone. It
    // keeps the index, not the question: openExplanation() looks it up in the list held at the
    // time of the click.
    QPointer<SavedQuestionsView> self(this);
    params.onViewExplanation = [self, index] {
      if (self) self->openExplanation(index);
    };
    return new QuestionCard(std::move(params));
  });
  column->addWidget(list_, 1);

  connect(saved_.get(), &StateNotifier::changed, this, [this] { onState(); });
  // Listing again when the watcher reports topAgain picks up changes made while another page was
  // in front.
  auto* watcher = new TopAgainWatcher(this, router);
  connect(watcher, &TopAgainWatcher::topAgain, this, [this] { reload(); });
  list_->showBlank();
  reload();
}

void SavedQuestionsView::reload() { startDetached(listAndShow(), this, QStringLiteral("loading the saved questions")); }

QCoro::Task<> SavedQuestionsView::listAndShow() {
  // The view can be destroyed while the coroutine is suspended. The local shared pointer keeps the
  // holder alive until the call ends, and the guarded pointer tells afterwards whether the view
  // may still be touched; no member may be used after the co_await without that check.
  QPointer<SavedQuestionsView> self(this);
  std::shared_ptr<SaveQuestionCubit> saved = saved_;
  co_await saved->getSavedQuestions(systemUserId_);
  // The holder keeps an equal list without publishing it again (another view may have listed
  // the same questions), so the view shows what the holder holds once its own listing is done.
  if (self) self->onState();
}

// Runs on the holder's signal and again after the view's own listing, so it must give the same
// result when repeated for one state.
void SavedQuestionsView::onState() {
  const SaveQuestionState& state = saved_->state();
  // A save's or delete's message and the clearing step would blank the list: the list that
  // follows them is what counts.
  if (std::holds_alternative<SaveQuestionSaved>(state) || std::holds_alternative<SaveQuestionCleared>(state)) return;
  if (const auto* loaded = std::get_if<SaveQuestionLoaded>(&state)) {
    questions_ = loaded->questions;
    badge_->setText(QString::number(questions_.size()));
    if (questions_.isEmpty()) {
      list_->showEmpty();
    } else {
      // Dropping to zero rows first discards those built for the former questions. The count alone
      // cannot show a change: three questions replaced by three others would still be 3.
      list_->showRows(0, StatusListView::Foot::none);
      list_->showRows(int(questions_.size()), StatusListView::Foot::none);
    }
    return;
  }
  // Whatever is neither a loaded list nor one of the two skipped states ends here, failures
  // included, and empties the view. The message below is limited to a visible view, since hidden
  // ones can share the holder and hear the same failure.
  questions_.clear();
  badge_->setText(QStringLiteral("--"));
  list_->showBlank();
  // A delete or clear that did not happen must not pass for one that did.
  if (const auto* failure = std::get_if<SaveQuestionFailure>(&state); failure && isVisible())
    if (OverlayHost* host = OverlayHost::of(this)) host->showSnackBar(failure->message, MessageType::error);
}

void SavedQuestionsView::confirmClear() {
  OverlayHost* host = OverlayHost::of(this);
  if (!host) return;
  // The callbacks are made before the modal exists, so they share a slot that is filled in
  // afterwards. Being a QPointer, it turns null when the modal is destroyed, and a late close does
  // nothing.
  auto guarded = std::make_shared<QPointer<QWidget>>();
  QPointer<SavedQuestionsView> self(this);
  auto* modal = new ConfirmModal(
      [host, guarded] {
        if (*guarded) host->close(*guarded);
      },
      [host, guarded, self] {
        // If the view has gone by the time of the answer, nothing is cleared and just the sheet
        // closes. Otherwise the user id limits the clearing to the list shown, and the outcome
        // returns through onState().
        if (self)
          startDetached(self->saved_->clearSavedQuestions(self->systemUserId_), self,
                        QStringLiteral("clearing the saved questions"));
        if (*guarded) host->close(*guarded);
      },
      kClearMessage, QStringLiteral("Yes, clear all"));
  modal->setObjectName(QStringLiteral("clearSavedConfirm"));
  *guarded = modal;
  host->showBottomSheet(modal);
}

void SavedQuestionsView::openExplanation(int index) {
  // The list may have shrunk since the card was built, so the index is checked again.
  if (index < 0 || index >= questions_.size()) return;
  OverlayHost* host = OverlayHost::of(this);
  if (!host) return;
  // The same late-filled slot as in confirmClear(), here for the sheet's close callback.
  auto sheet = std::make_shared<QPointer<ExplanationModal>>();
  ExplanationModal::Params params;
  params.question = questions_.at(index);
  params.onClose = [host, sheet] {
    if (*sheet) host->close(*sheet);
  };
  // A single question: nothing to step through.
  params.onNext = [] {};
  params.onPrevious = [] {};
  params.number = index + 1;
  params.total = 0;
  params.showNavigation = false;
  auto* modal = new ExplanationModal(std::move(params), saved_);
  *sheet = modal;
  host->showBottomSheet(modal);
}

// No user id means the bookmarks of all system users.
SavedQuestions::SavedQuestions(QWidget* parent) : SavedQuestionsView(std::nullopt, false, nullptr, parent) {
  setObjectName(QStringLiteral("savedQuestionsPage"));
}

SystemUserSavedQuestions::SystemUserSavedQuestions(qint64 systemUserId, QWidget* parent, AppRouter* router)
    : SavedQuestionsView(systemUserId, true, router, parent) {
  setObjectName(QStringLiteral("systemUserSavedQuestions"));
}

void registerSavedQuestionsPage(AppRouter& router) {
  // The match's host becomes the parent, and through it the page finds its holder.
  router.setPageBuilder(QStringLiteral("SavedQuestions"),
                        [](const RouteMatch& match) -> QWidget* { return new SavedQuestions(match.host); });
}
