/*
 * Gathers the learner's choice of past questions, loads its first page and opens the reader if
 * there is something to read. Each drop-down writes its decoded key into a member, and the start
 * button turns those members into one request. Choosing a subject clears the year and topic and
 * asks the shared holder for new lists, which come back through its state change and refill the
 * two fields. The request runs as a coroutine that may outlive the form, so after the wait the
 * form is reached only through a guarded pointer.
 */
#include "features/study/presentation/pages/past_questions/study_question_form.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/choice/searchable_choice_dropdown.h"
#include "core/common/widgets/snack_bar.h"
#include "core/router/navigation.h"
#include "core/state/start_detached.h"
#include "core/utils/app_tables.h"
#include "features/study/presentation/widgets/past_question_options.h"

namespace {

// The option lists send "" for "All", and a drop-down key must not be empty: keys carry a mark.
const QString kOptionMark = QStringLiteral("=");

// An option with an empty code gets the key "=", which is not empty and can be chosen like the
// others. optionValue() takes the mark off again, so the two must be changed together.
QList<ChoiceItem> optionRows(const QList<QuestionType>& options) {
  QList<ChoiceItem> rows;
  for (const QuestionType& option : options) rows.append({.key = kOptionMark + option.code, .text = option.label});
  return rows;
}

// "=" gives back an empty string and "=abc" gives "abc". A key without the mark, such as the empty
// one, also gives an empty string, so no choice and "All" end up the same.
QString optionValue(const QString& key) {
  return key.startsWith(kOptionMark) ? key.mid(kOptionMark.size()) : QString();
}

// The key "0" is parsed to the number 0, which is also the members' starting value: no subject for
// the subject field, no narrowing for year and topic. Only the numeric fields use this row; the
// marked option lists bring their own "All".
ChoiceItem allRow() { return {.key = QStringLiteral("0"), .text = QStringLiteral("All")}; }

}  // namespace

// The drop-down arrives without a parent and is owned by the returned box from here on. The caller
// still has to put the box into a layout, and can hide it to take label and field away together,
// as is done for year and topic.
QWidget* launcherField(const QString& label, SearchableChoiceDropdown* field, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* title = new QLabel(label, box);
  title->setTextFormat(Qt::PlainText);
  QFont font = title->font();
  font.setPixelSize(14);
  font.setWeight(QFont::Medium);
  title->setFont(font);
  column->addWidget(title);
  field->setParent(box);
  field->setPlaceholderPixelSize(12);
  column->addWidget(field);
  return box;
}

// The holder must not be null: its state is read and its signal connected without a check.
StudyQuestionForm::StudyQuestionForm(std::shared_ptr<PastQuestionsCubit> cubit, Navigation* router, QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)), router_(router) {
  setObjectName(QStringLiteral("studyQuestionForm"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  subjectField_ = new SearchableChoiceDropdown(QStringLiteral("Select Subject"));
  subjectField_->setObjectName(QStringLiteral("subjectField"));
  QList<ChoiceItem> subjects{allRow()};
  // The leading :: is needed because the local list of the same name hides the table function.
  for (const SubjectModel& subject : ::subjects())
    subjects.append({.key = QString::number(subject.id()), .text = subject.title()});
  subjectField_->setRows(subjects);
  column->addWidget(launcherField(QStringLiteral("Subject"), subjectField_, this));

  examTypeField_ = new SearchableChoiceDropdown(QStringLiteral("Select Examination Type"));
  examTypeField_->setObjectName(QStringLiteral("examTypeField"));
  examTypeField_->setRows(optionRows(pastExamTypeOptions()));
  column->addWidget(launcherField(QStringLiteral("Examination Type"), examTypeField_, this));

  yearField_ = new SearchableChoiceDropdown(QStringLiteral("Select Examination Year"));
  yearField_->setObjectName(QStringLiteral("yearField"));
  yearBox_ = launcherField(QStringLiteral("Examination Year"), yearField_, this);
  column->addWidget(yearBox_);

  questionTypeField_ = new SearchableChoiceDropdown(QStringLiteral("Select Question type"));
  questionTypeField_->setObjectName(QStringLiteral("questionTypeField"));
  questionTypeField_->setRows(optionRows(pastQuestionTypeOptions()));
  column->addWidget(launcherField(QStringLiteral("Question type"), questionTypeField_, this));

  topicField_ = new SearchableChoiceDropdown(QStringLiteral("Question Topic"));
  topicField_->setObjectName(QStringLiteral("topicField"));
  topicBox_ = launcherField(QStringLiteral("Question Topic"), topicField_, this);
  column->addWidget(topicBox_);

  start_ = new Button(
      QStringLiteral("Start Study"), [this] { handleStart(); }, this);
  start_->setObjectName(QStringLiteral("startStudyButton"));
  start_->setIsDisabled(true);
  column->addSpacing(8);
  column->addWidget(start_);
  column->addStretch(1);

  // A key that is empty or no number parses to 0, so handleChange() treats it as no subject.
  connect(subjectField_, &SearchableChoiceDropdown::changed, this,
          [this](const QString& key) { handleChange(key.toLongLong()); });
  connect(examTypeField_, &SearchableChoiceDropdown::changed, this,
          [this](const QString& key) { examType_ = optionValue(key); });
  connect(questionTypeField_, &SearchableChoiceDropdown::changed, this,
          [this](const QString& key) { questionType_ = optionValue(key); });
  connect(yearField_, &SearchableChoiceDropdown::changed, this,
          [this](const QString& key) { examYear_ = key.toInt(); });
  connect(topicField_, &SearchableChoiceDropdown::changed, this,
          [this](const QString& key) { topic_ = key.toLongLong(); });

  // Built while the holder keeps the videos: no year or topic until the past questions return.
  if (const auto* state = std::get_if<PastQuestionsInitial>(&cubit_->state())) {
    fillYearsAndTopics(*state);
  } else {
    yearBox_->hide();
    topicBox_->hide();
  }
  // The form is the receiver, so the connection ends with it although the holder may live on.
  connect(cubit_.get(), &StateNotifier::changed, this, &StudyQuestionForm::onState);
}

// isHidden() reports only an explicit hide, so the answer holds even when the form itself is not
// on screen, where isVisible() would be false.
bool StudyQuestionForm::showsYearAndTopic() const { return !yearBox_->isHidden() && !topicBox_->isHidden(); }

// Only the past-question state touches the two fields; on other states they stay as they are.
void StudyQuestionForm::onState() {
  if (const auto* state = std::get_if<PastQuestionsInitial>(&cubit_->state())) fillYearsAndTopics(*state);
}

// Runs on each past-question state, not just on new filter options, and rebuilds both lists from
// the start. Without options each list holds only "All". The boxes are shown at the end, which
// undoes the hiding done in the constructor.
void StudyQuestionForm::fillYearsAndTopics(const PastQuestionsInitial& state) {
  QList<ChoiceItem> years{allRow()};
  QList<ChoiceItem> topics{allRow()};
  if (state.filterOptions) {
    for (int year : state.filterOptions->years)
      years.append({.key = QString::number(year), .text = QString::number(year)});
    for (const FilterTopic& topic : state.filterOptions->topics)
      topics.append({.key = QString::number(topic.id), .text = topic.title});
  }
  yearField_->setRows(years);
  topicField_->setRows(topics);
  // Selected again after the rows are replaced, from the members: a year of 2010 selects the key
  // "2010", and 0 selects "All".
  yearField_->setCurrentKey(QString::number(examYear_));
  topicField_->setCurrentKey(QString::number(topic_));
  yearBox_->show();
  topicBox_->show();
}

void StudyQuestionForm::handleChange(qint64 subjectId) {
  subject_ = subjectId;
  start_->setIsDisabled(subject_ == 0);
  // Cleared before the request is started, because a state change reaching fillYearsAndTopics()
  // selects whatever these members hold, and the old subject's topic would be put back.
  topic_ = 0;
  examYear_ = 0;
  yearField_->setCurrentKey(QStringLiteral("0"));
  topicField_->setCurrentKey(QStringLiteral("0"));
  startDetached(cubit_->getFilterOptions(subjectId), this, QStringLiteral("loading the subject's years and topics"));
}

void StudyQuestionForm::handleStart() {
  // One page request at a time: a second tap while it runs would open the reader twice.
  if (subject_ == 0 || starting_) return;
  // The parameters are a copy of the choice, so changes made in the fields while the request runs
  // do not affect it.
  PastQuestionParams params{.subject = subject_,
                            .type = examType_,
                            .questionType = questionType_,
                            .topic = topic_,
                            .examYear = examYear_,
                            .novelId = 0,
                            .limit = 20,
                            .offset = 0,
                            .page = 1};
  // Set before the coroutine is started: it runs at once up to its first real wait and could even
  // finish inside the call, and setting the flag afterwards would then block every later start.
  starting_ = true;
  start_->setIsLoading(true);
  startDetached(start(QPointer<StudyQuestionForm>(this), std::move(params)), this,
                QStringLiteral("opening the past questions"));
}

// `this` is used only before the wait. The local copy of the holder keeps it alive while its
// request runs, even if the form is destroyed meanwhile.
QCoro::Task<> StudyQuestionForm::start(QPointer<StudyQuestionForm> self, PastQuestionParams params) {
  std::shared_ptr<PastQuestionsCubit> cubit = cubit_;
  QCoro::Task<PastQuestionStatus> request = cubit->getPastQuestions(std::move(params));
  const PastQuestionStatus status = co_await std::move(request);
  // The form may have been closed during the wait; then nothing of it may be touched and no page
  // is opened.
  if (!self) co_return;
  // Released before the result is looked at, so the button works again after all three outcomes,
  // also when the user comes back from the reader.
  self->starting_ = false;
  self->start_->setIsLoading(false);
  switch (status) {
    case PastQuestionStatus::hasData: self->router().pushNamed(QStringLiteral("study-past-questions")); break;
    case PastQuestionStatus::hasError:
      showSnackBar(self, QStringLiteral("App encountered error"), MessageType::error);
      break;
    case PastQuestionStatus::noData:
      showSnackBar(self, QStringLiteral("No questions available. Please go to App Settings and update your questions."),
                   MessageType::error);
      break;
  }
}

// The guarded pointer is null both when no router was given and when it has since been destroyed;
// either way the navigation is looked up from the form at the time of the call.
Navigation& StudyQuestionForm::router() const { return router_ ? *router_ : navigationOf(this); }
