#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <optional>
#include <variant>

#include "core/common/entities/subject.h"
#include "core/state/cubit.h"
#include "core/utils/enums.h"
#include "features/test/domain/entities/exam_meta.h"
#include "features/test/domain/entities/exam_mode.h"
#include "features/test/domain/entities/question_type.h"

// The set-up of the next exam: simulator, subjects, mode, years, English options and the custom
// test's source, duration and question counts.
struct ClassroomInitial {
  Simulator currentSimulator = Simulator::jamb;
  int freeSlots = 3;  // free subject slots of a JAMB or challenge set-up (`slots` is a Qt keyword)
  int filled = 0;     // subjects chosen there besides English
  bool isComprehension = true;
  bool isNovel = false;
  ExamMode mode = ExamMode::jambPractice();
  QList<Subject> selectedCustomSubjects;  // shared by custom, WAEC and NECO
  QList<Subject> selectedJambSubjects;    // shared by JAMB and challenge; never English
  QString questionType;                   // the custom test's source code
  int minute = 35;
  int hour = 0;
  QList<int> selectedYears;  // in the order picked; empty means every year
  // The custom test's question count per subject id. Kept here rather than on the subject
  // records, which other lists and pages share; a subject keeps its count when it is unticked.
  QMap<qint64, int> questionCounts;

  // The list the subject operations address: the JAMB list for jamb and challenge, else the custom one.
  const QList<Subject>& activeSubjects() const;
  // English followed by the JAMB subjects.
  QList<Subject> selected() const;
  // Sums over the custom subjects of their WAEC (waec) or NECO (any other simulator) layout.
  ExamMeta fullMeta() const;
  ExamMeta practiceMeta() const;
  // The WAEC/NECO modes a tile computes from the subjects chosen now.
  ExamMode waecNecoPracticeMode() const;
  ExamMode waecNecoFullMode() const;
  // The custom subject's question count; none until ticked on the custom page or set.
  std::optional<int> questionCount(qint64 subjectId) const;
  // The custom subjects, each carrying its question count (none when it has none).
  QList<Subject> countedCustomSubjects() const;
  // The sum of the custom subjects' counts; a subject without a count adds nothing.
  int totalQuestions() const;
  // The label of `questionType`; "All" for a code not offered.
  QString formatQuestionType() const;
  // Custom subjects are chosen and a WAEC/NECO mode was computed.
  bool isValidWaecNeco() const;

  // Only for the holder's machinery: the holder publishes every state, equal or not.
  bool operator==(const ClassroomInitial&) const = default;
};

using ClassroomState = std::variant<ClassroomInitial>;

// The app-wide holder of the exam set-up. Choices carry over between pages, exams and simulators,
// but not to the next member: sign-out resets it. Every operation publishes a fresh state, equal
// or not.
class ClassroomCubit : public Cubit<ClassroomState> {
 public:
  ClassroomCubit() : Cubit(ClassroomInitial{}, PublishRule::Every) {}

  const ClassroomInitial& setUp() const { return std::get<ClassroomInitial>(state()); }

  void setSimulator(Simulator simulator);
  // Appends to the active list; false, publishing nothing, when it holds the subject already.
  // A JAMB or challenge subject takes a slot.
  bool addSubject(Subject subject);
  // Removes the subject at that position of the active list; a position outside it does nothing.
  void removeSubject(int position);
  // The first subject of the active list with that id.
  std::optional<Subject> getSubjectById(qint64 id) const;
  // The first custom subject with that id, carrying its question count.
  std::optional<Subject> getSubjectCById(qint64 id) const;
  // Unticks a chosen custom subject (its count stays), or ticks it with a count of 5.
  void toggleCustomSubject(Subject subject);
  // Sets the count of the custom subject at that position; a position outside the list does nothing.
  void setQnumber(int position, int count);
  void setMin(int minute);
  void setHour(int hour);
  void setQType(QString code);
  void setMode(ExamMode mode);
  void setExamYear(QList<int> years);
  // Removes the first occurrence of the year; publishes the same years when it is not chosen.
  void unsetExamYear(int year);
  // Set to the value given: the caller passes the new value.
  void toggleIsComprehension(bool value);
  void toggleIsNovel(bool value);
  // Back to the first set-up: the member's subjects and choices go with the member.
  void reset() { publish(ClassroomInitial{}); }

 private:
  template <class Change>
  void change(Change change) {
    ClassroomInitial next = setUp();
    change(next);
    publish(std::move(next));
  }
};
