#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "core/common/cubits/get_subjects.h"
#include "core/common/entities/subject.h"
#include "core/state/cubit.h"

// The subject lists that the note, syllabus and simulator set-up pages share.
struct SubjectsState {
  QList<Subject> subjects;
  QList<Subject> filteredSubjects;
  bool loading = false;
  QString error;

  // Named, optional arguments: each field not given keeps its current value.
  struct Changes {
    std::optional<QList<Subject>> subjects;
    std::optional<QList<Subject>> filteredSubjects;
    std::optional<bool> loading;
    std::optional<QString> error;
  };
  SubjectsState copyWith(Changes changes) const;

  bool operator==(const SubjectsState&) const = default;
};

// Loads the subjects of study for the page that opens (all, only those with a description, or
// the challenge ones) and filters them as the member types. A load keeps the lists on failure.
class SubjectsCubit : public Cubit<SubjectsState> {
 public:
  explicit SubjectsCubit(std::shared_ptr<GetSubjects> getSubjects);

  QCoro::Task<> getSubjects(bool onlyWithDescription = false);
  // Keeps the subjects whose title contains `query` (any case), and with `onlyWithDescription`
  // only those with a description; publishes at once.
  void filterSubject(const QString& query, bool onlyWithDescription);
  // The subjects that take part in the challenge simulator (flag true or unknown).
  QCoro::Task<> getChallengeSubjects();

 private:
  // Publishes the loading state, runs GetSubjects and publishes what `select` keeps of the value.
  template <class Select>
  QCoro::Task<> load(Select select);

  std::shared_ptr<GetSubjects> getSubjects_;
};
