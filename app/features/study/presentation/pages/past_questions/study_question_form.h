#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "features/study/presentation/cubit/past_questions_cubit.h"

class Navigation;
class Button;
class SearchableChoiceDropdown;

// The "Questions" tab of the past-question launcher: subject, exam type, year, question type and
// topic, then "Start Study", which opens the reader on the first page of what was chosen. The year
// and topic lists follow the holder's past-question state and are left out while it holds the
// videos. The choices live as long as the form.
class StudyQuestionForm : public QWidget {
  Q_OBJECT

 public:
  // `router`: the one the reader opens on; none, the form's own.
  StudyQuestionForm(std::shared_ptr<PastQuestionsCubit> cubit, Navigation* router = nullptr, QWidget* parent = nullptr);

  // Takes a subject (0: none), asks its years and topics and puts both back to "All".
  void handleChange(qint64 subjectId);
  // Loads the first page of the choice: the reader opens on questions, else a snack bar says why.
  void handleStart();

  qint64 subject() const { return subject_; }
  qint64 topic() const { return topic_; }
  int examYear() const { return examYear_; }
  const QString& examType() const { return examType_; }
  const QString& questionType() const { return questionType_; }

  SearchableChoiceDropdown* subjectField() const { return subjectField_; }
  SearchableChoiceDropdown* examTypeField() const { return examTypeField_; }
  SearchableChoiceDropdown* yearField() const { return yearField_; }
  SearchableChoiceDropdown* questionTypeField() const { return questionTypeField_; }
  SearchableChoiceDropdown* topicField() const { return topicField_; }
  // Whether the year and topic fields are shown (not hidden behind the video state).
  bool showsYearAndTopic() const;
  Button* startButton() const { return start_; }

 private:
  QCoro::Task<> start(QPointer<StudyQuestionForm> self, PastQuestionParams params);
  void onState();
  void fillYearsAndTopics(const PastQuestionsInitial& state);
  Navigation& router() const;

  std::shared_ptr<PastQuestionsCubit> cubit_;
  QPointer<Navigation> router_;
  qint64 subject_ = 0;
  qint64 topic_ = 0;
  int examYear_ = 0;
  QString examType_;
  QString questionType_;
  bool starting_ = false;

  SearchableChoiceDropdown* subjectField_;
  SearchableChoiceDropdown* examTypeField_;
  SearchableChoiceDropdown* yearField_;
  SearchableChoiceDropdown* questionTypeField_;
  SearchableChoiceDropdown* topicField_;
  QWidget* yearBox_;
  QWidget* topicBox_;
  Button* start_;
};

// A labelled field of the launcher's forms: the label above the drop-down, the hint inside it.
QWidget* launcherField(const QString& label, SearchableChoiceDropdown* field, QWidget* parent);
