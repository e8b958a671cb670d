/*
 * Holds the choices a student makes before an exam and works out totals, modes and subject lists
 * from them. The set-up keeps two separate subject lists, and the current simulator decides which
 * one is active. The cubit's setters alter the state through change(), while the ClassroomInitial
 * methods only read it. Question counts are stored apart from the subjects, keyed by subject id,
 * and joined to them when a draw or a total needs them.
 */
#include "features/test/presentation/cubit/classroom_cubit.h"

#include "core/utils/app_tables.h"

namespace {

// Decides between the two subject lists wherever the active one is read or edited, so both
// simulators share one selection.
bool jambLike(Simulator simulator) { return simulator == Simulator::jamb || simulator == Simulator::challenge; }

}  // namespace

// The reference points into this state and must not outlive it.
const QList<Subject>& ClassroomInitial::activeSubjects() const {
  return jambLike(currentSimulator) ? selectedJambSubjects : selectedCustomSubjects;
}

// English is put in front here and is not taken from the stored list: three chosen subjects give
// four.
QList<Subject> ClassroomInitial::selected() const {
  QList<Subject> subjects{English()};
  subjects += selectedJambSubjects;
  return subjects;
}

// Sums the full layout of each chosen custom subject under the current simulator, so switching the
// simulator can change the result. Objective counts of 50 and 40 give 90.
ExamMeta ClassroomInitial::fullMeta() const {
  ExamMeta total;
  for (const Subject& subject : selectedCustomSubjects) {
    const SubjectMeta meta = examLayout(subject, currentSimulator);
    total.objNo += meta.objNo;
    total.theoryNo += meta.theoryNo;
    total.duration += meta.duration;
  }
  return total;
}

ExamMeta ClassroomInitial::practiceMeta() const {
  ExamMeta total;
  for (const Subject& subject : selectedCustomSubjects) {
    const SubjectMeta meta = examLayout(subject, currentSimulator);
    total.objNo += meta.practiceObjNo;
    total.theoryNo += meta.practiceTheoryNo;
    total.duration += meta.practiceDuration;
  }
  return total;
}

// The members are filled by position, so reordering those of ExamMode would silently change what
// these values mean.
ExamMode ClassroomInitial::waecNecoPracticeMode() const {
  const ExamMeta meta = practiceMeta();
  return {QStringLiteral("Practice Mode"), meta.duration, QStringLiteral("p"), 0, 0, meta.objNo, meta.theoryNo};
}

ExamMode ClassroomInitial::waecNecoFullMode() const {
  const ExamMeta meta = fullMeta();
  return {QStringLiteral("Full Mode"), meta.duration, QStringLiteral("f"), 0, 0, meta.objNo, meta.theoryNo};
}

// An empty result means no count is stored for the subject, which differs from a stored zero.
std::optional<int> ClassroomInitial::questionCount(qint64 subjectId) const {
  const auto it = questionCounts.constFind(subjectId);
  if (it == questionCounts.cend()) return std::nullopt;
  return *it;
}

// Fills the counts into a copy; the subjects in the state stay as they were chosen.
QList<Subject> ClassroomInitial::countedCustomSubjects() const {
  QList<Subject> subjects = selectedCustomSubjects;
  for (Subject& subject : subjects) subject.setQuestionCount(questionCount(subject.id()));
  return subjects;
}

// A subject without a stored count adds nothing: counts of 5 and 10 plus a missing one give 15.
int ClassroomInitial::totalQuestions() const {
  int total = 0;
  for (const Subject& subject : selectedCustomSubjects) total += questionCount(subject.id()).value_or(0);
  return total;
}

// An unknown code shows the first type's label, so the list of types must not be empty.
QString ClassroomInitial::formatQuestionType() const {
  for (const QuestionType& type : QuestionType::all()) {
    if (type.code == questionType) return type.label;
  }
  return QuestionType::all().front().label;
}

bool ClassroomInitial::isValidWaecNeco() const { return !selectedCustomSubjects.isEmpty() && mode.objNo.has_value(); }

// Both subject lists are left alone, so a selection is still there after switching away and back.
void ClassroomCubit::setSimulator(Simulator simulator) {
  change([&](ClassroomInitial& s) { s.currentSimulator = simulator; });
}

// Refuses a subject that is already in the active list. For the JAMB list the two counters move in
// opposite directions, so their sum stays the same: 3 free and 0 filled become 2 and 1.
bool ClassroomCubit::addSubject(Subject subject) {
  if (setUp().activeSubjects().contains(subject)) return false;
  change([&](ClassroomInitial& s) {
    if (jambLike(s.currentSimulator)) {
      s.selectedJambSubjects.append(subject);
      --s.freeSlots;
      ++s.filled;
    } else {
      s.selectedCustomSubjects.append(subject);
    }
  });
  return true;
}

// The position refers to the active list, and one outside it is ignored. The counters are moved
// back exactly as addSubject moved them.
void ClassroomCubit::removeSubject(int position) {
  if (position < 0 || position >= setUp().activeSubjects().size()) return;
  change([&](ClassroomInitial& s) {
    if (jambLike(s.currentSimulator)) {
      s.selectedJambSubjects.removeAt(position);
      ++s.freeSlots;
      --s.filled;
    } else {
      s.selectedCustomSubjects.removeAt(position);
    }
  });
}

std::optional<Subject> ClassroomCubit::getSubjectById(qint64 id) const {
  for (const Subject& subject : setUp().activeSubjects()) {
    if (subject.id() == id) return subject;
  }
  return std::nullopt;
}

// Unlike getSubjectById, this searches the custom list whatever the simulator, and the subject
// found carries its question count.
std::optional<Subject> ClassroomCubit::getSubjectCById(qint64 id) const {
  for (const Subject& subject : setUp().countedCustomSubjects()) {
    if (subject.id() == id) return subject;
  }
  return std::nullopt;
}

// A newly chosen subject starts with five questions. Removing it leaves its count stored, but
// totals go through the selected subjects only, and choosing it again resets the count to five.
void ClassroomCubit::toggleCustomSubject(Subject subject) {
  change([&](ClassroomInitial& s) {
    const qsizetype at = s.selectedCustomSubjects.indexOf(subject);
    if (at >= 0) {
      s.selectedCustomSubjects.removeAt(at);
    } else {
      s.questionCounts.insert(subject.id(), 5);
      s.selectedCustomSubjects.append(subject);
    }
  });
}

// The count is stored under the subject's id, so it stays with the subject when a removal shifts
// the positions.
void ClassroomCubit::setQnumber(int position, int count) {
  if (position < 0 || position >= setUp().selectedCustomSubjects.size()) return;
  change([&](ClassroomInitial& s) { s.questionCounts.insert(s.selectedCustomSubjects[position].id(), count); });
}

void ClassroomCubit::setMin(int minute) {
  change([&](ClassroomInitial& s) { s.minute = minute; });
}

void ClassroomCubit::setHour(int hour) {
  change([&](ClassroomInitial& s) { s.hour = hour; });
}

// The code is matched by formatQuestionType and also becomes the exam body of a custom draw.
void ClassroomCubit::setQType(QString code) {
  change([&](ClassroomInitial& s) { s.questionType = std::move(code); });
}

// The mode is kept as given: one built from summed layouts holds the sums of that moment, whatever
// subjects are chosen afterwards.
void ClassroomCubit::setMode(ExamMode mode) {
  change([&](ClassroomInitial& s) { s.mode = std::move(mode); });
}

void ClassroomCubit::setExamYear(QList<int> years) {
  change([&](ClassroomInitial& s) { s.selectedYears = std::move(years); });
}

// A year that is not in the list leaves it unchanged.
void ClassroomCubit::unsetExamYear(int year) {
  change([&](ClassroomInitial& s) { s.selectedYears.removeOne(year); });
}

void ClassroomCubit::toggleIsComprehension(bool value) {
  change([&](ClassroomInitial& s) { s.isComprehension = value; });
}

void ClassroomCubit::toggleIsNovel(bool value) {
  change([&](ClassroomInitial& s) { s.isNovel = value; });
}
