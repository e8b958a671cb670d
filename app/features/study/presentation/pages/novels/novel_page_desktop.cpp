/*
 * Runs the novel list page: a search field above a stack showing nothing, a loader, an error or
 * the card grid, as NovelsBloc's state tells. User input goes to the bloc as events and comes back
 * through render(), which picks the stack page and rebuilds the cards when the filtered list
 * differs from `shown_`. A card leads either to the summary route or, behind the sign-in gate, to
 * a detached coroutine that looks for past questions. That coroutine can outlive the page, so it
 * holds guarded pointers to the widgets and a share in the cubit.
 */
#include "features/study/presentation/pages/novels/novel_page_desktop.h"

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/gates/require_sign_in.h"
#include "core/common/widgets/lists/pull_to_refresh.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/router/page_state.h"
#include "core/state/start_detached.h"
#include "core/theme/responsive.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/study/presentation/bloc/novels_bloc.h"
#include "features/study/presentation/cubit/past_questions_cubit.h"
#include "features/study/presentation/widgets/novel_card_desktop.h"

namespace {

// The past-question check of a novel: its first page of JAMB objective questions in the local
// bank. The page may be gone when the answer comes; the hint about updating is shown anyway.
QCoro::Task<> checkPastQuestions(QPointer<NovelPageDesktop> page, QPointer<QWidget> window,
                                 std::shared_ptr<PastQuestionsCubit> cubit, qint64 id, QString title) {
  PastQuestionParams params{.subject = 0,
                            .type = QStringLiteral("jamb"),
                            .questionType = QStringLiteral("obj"),
                            .topic = 0,
                            .examYear = 0,
                            .novelId = id,
                            .limit = kPastQuestionPageSize,
                            .offset = 0,
                            .search = std::nullopt,
                            .page = 1};
  const PastQuestionStatus status = co_await cubit->getPastQuestions(std::move(params));
  // The page may have been deleted or covered during the wait. A QPointer turns null when its
  // widget dies, so it is tested before isVisible() is called. A late result then neither pushes a
  // route nor shows an error over whatever the user has moved on to.
  const bool shown = page && page->isVisible();
  switch (status) {
    case PastQuestionStatus::hasData:
      if (shown)
        navigationOf(page).pushNamed(QStringLiteral("study-past-questions"), {}, {},
                                     QVariantMap{{QStringLiteral("novel_title"), title}, {QStringLiteral("id"), id}});
      break;
    case PastQuestionStatus::hasError:
      if (shown) SnackBar::open(page, QStringLiteral("App encountered error"), MessageType::error);
      break;
    case PastQuestionStatus::noData:
      // The message hangs on the window rather than the page, so it is dropped only when the
      // window is gone too.
      if (window)
        SnackBar::open(window,
                       QStringLiteral("No questions available for (") + title +
                           QStringLiteral("). Please go to App Settings and update your questions."),
                       MessageType::info, NovelPageDesktop::kNoQuestionsSeconds);
      break;
  }
}

}  // namespace

NovelPageDesktop::NovelPageDesktop(QWidget* parent) : QWidget(parent), bloc_(read<NovelsBloc>(parent)) {
  setObjectName(QStringLiteral("NovelPageDesktop"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 24, 16, 0);
  column->setSpacing(16);

  // The text is lowercased here and again in render(), so typed and restored searches reach the
  // bloc in the same form.
  search_ = new AppTextField(QStringLiteral("Search Novel "), QStringLiteral("search"), false, std::nullopt,
                             [this](const QString& text) { bloc_->add(FilterNovels{text.toLower()}); });
  search_->setParent(this);
  column->addWidget(search_);

  auto* body = new QWidget(this);
  body->setObjectName(QStringLiteral("novelListBody"));
  stack_ = new QStackedLayout(body);
  nothing_ = new QWidget(body);
  stack_->addWidget(nothing_);
  loading_ = new QWidget(body);
  auto* loadingBox = new QVBoxLayout(loading_);
  loadingBox->addWidget(new Loader(loading_), 0, Qt::AlignCenter);
  stack_->addWidget(loading_);
  error_ = new QLabel(body);
  error_->setObjectName(QStringLiteral("novelListError"));
  // The message comes from the state; plain text keeps Qt from reading any markup in it as rich
  // text.
  error_->setTextFormat(Qt::PlainText);
  error_->setAlignment(Qt::AlignCenter);
  error_->setWordWrap(true);
  stack_->addWidget(error_);
  scroll_ = new QScrollArea(body);
  scroll_->setObjectName(QStringLiteral("novelGrid"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  gridBox_ = new QWidget;
  auto* gridColumn = new QVBoxLayout(gridBox_);
  gridColumn->setContentsMargins(0, 0, 0, 24);
  grid_ = new QGridLayout;
  grid_->setHorizontalSpacing(kGap);
  grid_->setVerticalSpacing(kGap);
  gridColumn->addLayout(grid_);
  gridColumn->addStretch(1);
  scroll_->setWidget(gridBox_);
  stack_->addWidget(scroll_);
  column->addWidget(body, 1);

  pull_ = new PullToRefresh(body, scroll_);
  connect(pull_, &PullToRefresh::refreshRequested, this, [this] { bloc_->add(FetchNovels{}); });

  // Registered before the first render() below, so a text put back right away has `filterOnLoad_`
  // set in time even when the novels are already loaded.
  PageState::of(this)
      .keep(
          QStringLiteral("search"),
          [this] { return search_->text().isEmpty() ? QVariant() : QVariant(search_->text()); },
          [this](const QVariant& text) {
            // The filter applies to novels loaded: it is run again once they come (render).
            search_->setText(text.toString());
            filterOnLoad_ = true;
          })
      .keepScroll(QStringLiteral("grid"), scroll_);

  connect(bloc_.get(), &StateNotifier::changed, this, &NovelPageDesktop::render);
  followSignIn();
  bloc_->add(FetchNovels{});
  // Shows the state held now, as the signal reports later changes only.
  render();
}

QString NovelPageDesktop::showing() const {
  QWidget* current = stack_->currentWidget();
  if (current == loading_) return QStringLiteral("loading");
  if (current == error_) return QStringLiteral("error");
  if (current == scroll_) return QStringLiteral("grid");
  return QStringLiteral("nothing");
}

QString NovelPageDesktop::errorText() const { return error_->text(); }

void NovelPageDesktop::followSignIn() {
  // The cards fade "Past Questions" for a guest; a sign-in or sign-out elsewhere redraws them.
  std::shared_ptr<AuthBloc> auth;
  // The page also works with no AuthBloc in reach: the std::logic_error is swallowed, `auth` stays
  // null and the cards just don't follow later sign-ins.
  try {
    auth = read<AuthBloc>(this);
  } catch (const std::logic_error&) {
  }
  if (!auth) return;
  // The page is the connection's context, so the handler ends with it. `cards_` is read when the
  // signal comes, which covers cards built after this call.
  connect(auth.get(), &StateNotifier::changed, this, [this] {
    const bool member = isSignedIn(this);
    for (NovelCardDesktop* card : cards_) card->setSignedIn(member);
  });
}

void NovelPageDesktop::render() {
  const NovelsState& state = bloc_->state();
  // Any state but loading ends a pull, an error included; otherwise the indicator would stay on
  // after a failed fetch.
  if (!std::holds_alternative<NovelsLoading>(state) && pull_->isRefreshing()) pull_->finishRefresh();
  if (std::holds_alternative<NovelsLoading>(state)) {
    // `shown_` and `cards_` are left alone while loading, so a refresh that brings back the same
    // list finds its cards in place and rebuilds nothing.
    stack_->setCurrentWidget(loading_);
    return;
  }
  if (filterOnLoad_ && std::holds_alternative<NovelsLoaded>(state)) {
    // Cleared before the event goes out: if the filter's result brings render() back, a flag still
    // set would send the filter again.
    filterOnLoad_ = false;
    bloc_->add(FilterNovels{search_->text().toLower()});
  }
  if (const auto* failed = std::get_if<NovelsError>(&state)) {
    error_->setText(failed->message);
    stack_->setCurrentWidget(error_);
    return;
  }
  const auto* loaded = std::get_if<NovelsLoaded>(&state);
  if (!loaded) {
    stack_->setCurrentWidget(nothing_);
    return;
  }
  stack_->setCurrentWidget(scroll_);
  // A chosen novel or chapter changes nothing here; only another list rebuilds the cards.
  if (shown_ && *shown_ == loaded->filteredNovels) return;
  // `shown_` is empty until the first load, so even an empty first list passes the check above and
  // is recorded.
  shown_ = loaded->filteredNovels;
  for (NovelCardDesktop* card : cards_) {
    grid_->removeWidget(card);
    // The old cards live on until the event loop deletes them, so they are hidden now to keep them
    // from showing among the new ones.
    card->hide();
    card->deleteLater();
  }
  cards_.clear();
  const bool member = isSignedIn(this);
  for (const novels::Novel& novel : loaded->filteredNovels) {
    auto* card = new NovelCardDesktop(novel.title, QStringLiteral("JAMB"), novel.image, novel.subjectId,
                                      novel.examTypes, gridBox_);
    card->setSignedIn(member);
    // `novel` is captured by value, because the loop's reference points into the bloc's state,
    // which later changes may replace.
    connect(card, &NovelCardDesktop::summaryRequested, this, [this, novel] { openSummary(novel); });
    connect(card, &NovelCardDesktop::pastQuestionsRequested, this, [this, card, novel] { pastQuestions(card, novel); });
    cards_.append(card);
  }
  layOutCards();
}

void NovelPageDesktop::layOutCards() {
  columns_ = Responsive::isTablet(window()) ? kTabletColumns : kColumns;
  for (NovelCardDesktop* card : cards_) grid_->removeWidget(card);
  // QGridLayout's column count doesn't shrink when items are removed. Without this reset, a change
  // to fewer columns would leave an empty one still claiming its share of the width.
  for (int c = 0; c < grid_->columnCount(); ++c) grid_->setColumnStretch(c, 0);
  for (int i = 0; i < cards_.size(); ++i) {
    // Fills row by row: with 3 columns, index 7 lands in row 2, column 1.
    grid_->addWidget(cards_[i], i / columns_, i % columns_);
    cards_[i]->show();
  }
  for (int c = 0; c < columns_; ++c) grid_->setColumnStretch(c, 1);
}

void NovelPageDesktop::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int wanted = Responsive::isTablet(window()) ? kTabletColumns : kColumns;
  // Most resizes keep the column count and cost nothing more; a change of count moves the existing
  // cards without making new ones.
  if (wanted != columns_) layOutCards();
}

void NovelPageDesktop::openSummary(const novels::Novel& novel) {
  // The choice is sent before the route is pushed, so the bloc has the event by the time the
  // summary page is built.
  bloc_->add(SetNovel{novel});
  navigationOf(this).pushNamed(QStringLiteral("study-novel-summary"));
}

// The id and title are copied into the callback, so it depends on neither `novel` nor its card if
// signing in delays it.
void NovelPageDesktop::pastQuestions(NovelCardDesktop* card, const novels::Novel& novel) {
  // A guest gets the sign-in sheet and no query.
  requireSignIn(card, [this, id = novel.id, title = novel.title] {
    // Named first: g++ 12 destroys twice a temporary converted into a coroutine's parameter.
    QPointer<NovelPageDesktop> page(this);
    // The window is looked up now, while the page still exists, because the coroutine may need it
    // after the page is gone.
    QPointer<QWidget> shell(window());
    std::shared_ptr<PastQuestionsCubit> cubit = read<PastQuestionsCubit>(this);
    QString name = title;
    QCoro::Task<> check = checkPastQuestions(std::move(page), std::move(shell), std::move(cubit), id, std::move(name));
    startDetached(std::move(check), this, QStringLiteral("checking a novel's past questions"));
  });
}
