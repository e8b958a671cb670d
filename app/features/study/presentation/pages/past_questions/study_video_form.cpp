/*
 * Lets the learner pick a subject, exam type and year for video lessons and opens the lesson page
 * on that choice. The lists come from the shared holder's video state, while a separate connection
 * check decides whether the fields or the offline page is shown. Both are started on construction
 * and neither waits for the other. Starting the study writes the chosen keys into the holder and
 * then opens the route, so the choice travels through the holder and not through the navigation.
 */
#include "features/study/presentation/pages/past_questions/study_video_form.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/choice/searchable_choice_dropdown.h"
#include "core/common/widgets/furniture/no_internet_page.h"
#include "core/network/reachability_checker.h"
#include "core/router/navigation.h"
#include "core/state/start_detached.h"
#include "features/study/presentation/pages/past_questions/study_question_form.h"

namespace {

// The keys are used just as the filter gives them, without the mark the question form adds, so
// what comes back on a choice is the filter's own key.
QList<ChoiceItem> rowsOf(const QList<FilterDropDown>& options) {
  QList<ChoiceItem> rows;
  for (const FilterDropDown& option : options) rows.append({.key = option.key, .text = option.label});
  return rows;
}

}  // namespace

StudyVideoForm::StudyVideoForm(std::shared_ptr<PastQuestionsCubit> cubit,
                               std::shared_ptr<ReachabilityChecker> reachability, Navigation* router, QWidget* parent)
    : QWidget(parent),
      cubit_(std::move(cubit)),
      reachability_(reachability ? std::move(reachability) : ReachabilityChecker::shared()),
      router_(router) {
  setObjectName(QStringLiteral("studyVideoForm"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(this);
  outer->addWidget(stack_);

  fields_ = new QWidget(stack_);
  auto* column = new QVBoxLayout(fields_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  subjectField_ = new SearchableChoiceDropdown(QStringLiteral("Select Subject"));
  subjectField_->setObjectName(QStringLiteral("videoSubjectField"));
  column->addWidget(launcherField(QStringLiteral("Subject"), subjectField_, fields_));
  examTypeField_ = new SearchableChoiceDropdown(QStringLiteral("Select Examination Type"));
  examTypeField_->setObjectName(QStringLiteral("videoExamTypeField"));
  column->addWidget(launcherField(QStringLiteral("Examination Type"), examTypeField_, fields_));
  yearField_ = new SearchableChoiceDropdown(QStringLiteral("Select Examination Year"));
  yearField_->setObjectName(QStringLiteral("videoYearField"));
  column->addWidget(launcherField(QStringLiteral("Examination Year"), yearField_, fields_));
  start_ = new Button(
      QStringLiteral("Start Study"), [this] { startStudy(); }, fields_);
  start_->setObjectName(QStringLiteral("startVideoStudyButton"));
  start_->setIsDisabled(true);
  column->addSpacing(8);
  column->addWidget(start_);
  column->addStretch(1);
  // The first widget added to a stack becomes its current one, so the fields are on view until the
  // check has an answer.
  stack_->addWidget(fields_);

  offline_ = new NoInternetPage([this] { retry(); }, stack_);
  stack_->addWidget(offline_);

  // An empty key is stored as "0", so that one comparison covers both no choice and "All", here
  // and in startStudy().
  connect(subjectField_, &SearchableChoiceDropdown::changed, this, [this](const QString& key) {
    subjectKey_ = key.isEmpty() ? QStringLiteral("0") : key;
    start_->setIsDisabled(subjectKey_ == QLatin1String("0"));
  });
  connect(examTypeField_, &SearchableChoiceDropdown::changed, this, [this](const QString& key) { examTypeKey_ = key; });
  // An empty key becomes no value at all, which startStudy() reads as no year.
  connect(yearField_, &SearchableChoiceDropdown::changed, this,
          [this](const QString& key) { examYearKey_ = key.isEmpty() ? std::nullopt : std::optional<QString>(key); });
  connect(cubit_.get(), &StateNotifier::changed, this, &StudyVideoForm::onState);
  // The holder may already be in the video state, and that would bring no signal, so the current
  // state is read once by hand.
  onState();

  // Started after the connection to the holder's signal, so the lists reach onState() however soon
  // they arrive. The check is told not to reload, since this call is already loading them.
  startDetached(cubit_->getVideoFilter(), this, QStringLiteral("loading the video filters"));
  startDetached(check(QPointer<StudyVideoForm>(this), false), this, QStringLiteral("checking the connection"));
}

// The members are copied to locals before the wait, and afterwards only `self` and those copies
// are used, because the form may be gone by then. checking_ is raised before the probe starts, so
// a tap on retry meanwhile is ignored.
QCoro::Task<> StudyVideoForm::check(QPointer<StudyVideoForm> self, bool reload) {
  std::shared_ptr<ReachabilityChecker> reachability = reachability_;
  std::shared_ptr<PastQuestionsCubit> cubit = cubit_;
  checking_ = true;
  QCoro::Task<bool> probe = reachability->hasConnection();
  const bool online = co_await std::move(probe);
  if (!self) co_return;
  self->checking_ = false;
  self->checked_ = true;
  // Only a retry that finds a connection loads the filters again. The load is not awaited, so the
  // fields return at once and their lists follow through onState().
  if (online && reload) startDetached(cubit->getVideoFilter(), self, QStringLiteral("loading the video filters"));
  self->showOnline(online);
}

void StudyVideoForm::retry() {
  if (checking_) return;
  startDetached(check(QPointer<StudyVideoForm>(this), true), this, QStringLiteral("checking the connection"));
}

void StudyVideoForm::showOnline(bool online) {
  online_ = online;
  // The fields are only covered by the offline page, not rebuilt, so the choices are still there
  // when the connection returns.
  stack_->setCurrentWidget(online ? fields_ : static_cast<QWidget*>(offline_));
}

// The filter is held as an optional so that "no video state" can be compared too: two such states
// in a row count as unchanged. Going from the video state to another one empties the three lists,
// and coming back fills them again.
void StudyVideoForm::onState() {
  // Empty lists while the holder keeps the past questions; the keys chosen stay.
  const auto* state = std::get_if<VideoPastQuestionsInitial>(&cubit_->state());
  std::optional<VideoFilter> filter;
  if (state) filter = state->filter;
  // The video page's states keep the filter: the lists are set again only when it changes.
  if (filter == shownFilter_) return;
  shownFilter_ = filter;
  subjectField_->setRows(state ? rowsOf(state->filter.subjects) : QList<ChoiceItem>{});
  examTypeField_->setRows(state ? rowsOf(state->filter.examTypes) : QList<ChoiceItem>{});
  yearField_->setRows(state ? rowsOf(state->filter.examYears) : QList<ChoiceItem>{});
}

void StudyVideoForm::startStudy() {
  // Repeats the button's own condition, so a direct call without a subject does nothing either.
  if (subjectKey_ == QLatin1String("0")) return;
  // Without a year (or with one that is no number) the list is not narrowed by year.
  std::optional<int> year;
  bool ok = false;
  // `ok` starts as false and toInt() alone can raise it. "2015" gives the year 2015, while "abc"
  // or a missing key leaves the year empty instead of passing on the 0.
  const int parsed = examYearKey_ ? examYearKey_->toInt(&ok) : 0;
  if (ok) year = parsed;
  // Has to come before the push, which carries only the route's name and none of the choice.
  cubit_->setVideoFilter(examTypeKey_, year, subjectKey_.toLongLong());
  router().pushNamed(QStringLiteral("study-v-video-lessons"));
}

Navigation& StudyVideoForm::router() const { return router_ ? *router_ : navigationOf(this); }
