#pragma once

#include <QList>
#include <utility>

#include "features/test/domain/entities/question_entity.h"

// An exam's questions per subject id, in the subject order of the exam (insertion order).
class QuestionsBySubject {
 public:
  using Entry = std::pair<qint64, QList<QuestionEntity>>;

  // Replaces the list of a subject already present, else appends the subject.
  void insert(qint64 subjectId, QList<QuestionEntity> questions) {
    for (auto& entry : entries_)
      if (entry.first == subjectId) {
        entry.second = std::move(questions);
        return;
      }
    entries_.append({subjectId, std::move(questions)});
  }
  bool contains(qint64 subjectId) const { return find(subjectId) != nullptr; }
  // Null when the subject is not present.
  const QList<QuestionEntity>* find(qint64 subjectId) const {
    for (const auto& entry : entries_)
      if (entry.first == subjectId) return &entry.second;
    return nullptr;
  }
  QList<qint64> keys() const {
    QList<qint64> ids;
    for (const auto& entry : entries_) ids.append(entry.first);
    return ids;
  }
  const QList<Entry>& entries() const { return entries_; }
  qsizetype size() const { return entries_.size(); }
  bool isEmpty() const { return entries_.isEmpty(); }

 private:
  QList<Entry> entries_;
};
