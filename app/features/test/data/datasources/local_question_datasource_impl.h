#pragma once

#include <QCoroTask>
#include <QList>
#include <memory>

#include "core/apis/ai_explanation_store.h"
#include "core/data/datasources/database/database.h"
#include "features/test/data/models/question_model.h"
#include "features/test/data/models/question_ref_model.h"
#include "features/test/data/models/question_subject_model.h"
#include "features/test/data/models/topic_model.h"
#include "features/test/domain/entities/question_entity.h"
#include "features/test/domain/entities/questions_by_subject.h"
#include "features/test/domain/usecases/get_jamb_questions_params.h"
#include "features/test/domain/usecases/get_waec_neco_questions_params.h"

// How far a paged download of new questions got: its kind ("full" or "new"), the id it counted
// from, the last page stored and the stamp of the run that began it.
struct BankDownloadProgress {
  QString job;
  std::optional<qint64> fromId;
  int page = 0;
  qint64 startedAt = 0;

  bool operator==(const BankDownloadProgress&) const = default;
};

// The local question bank over the one shared database connection: storing downloaded questions
// and passages, topics and subjects, the exam draws and the saved questions. It keeps no state
// of its own and never closes the connection.
//
// Its operations are grouped by concern; each group is implemented in a source file of its own.
class LocalQuestionDatasourceImpl : public AiExplanationStore {
 public:
  explicit LocalQuestionDatasourceImpl(std::shared_ptr<Database> database) : database_(std::move(database)) {}
  virtual ~LocalQuestionDatasourceImpl() = default;

  const std::shared_ptr<Database>& database() const { return database_; }

  // --- The bank and its download bookkeeping (local_question_datasource_impl.cpp) ---
  // None of these catches an error: a failed statement reaches the caller, and a failed batch
  // leaves nothing of itself behind.

  // Insert-or-replace of whole rows in one transaction: `id` and `question_id` both take the
  // service id, and a replaced row loses its cached AI explanation.
  QCoro::Task<> setQuestions(QList<QuestionEntity> questions) const;
  // setQuestions, and the download's progress recorded in the same transaction: a page is either
  // stored and counted, or neither. Like `replaceBank`, it leaves the search index out of the
  // download's writes (searches read the rows meanwhile) until `endDownloadWrites`, or until the
  // file opens again after the program was cut off.
  QCoro::Task<> setQuestionsPage(QList<QuestionEntity> questions, BankDownloadProgress progress) const;
  // The download's writes are over: the search index takes in what they stored, behind the
  // other database jobs. Returns at once.
  void endDownloadWrites() const;
  // The recorded progress of a download of that kind, if one was cut off.
  QCoro::Task<std::optional<BankDownloadProgress>> downloadProgress(QString job) const;
  // Forgets the progress of a download that ended.
  QCoro::Task<> clearDownloadProgress(QString job) const;
  // In one transaction, each question's row (by `question_id`) gets every column but `id` and
  // `ai_explanation`; a question not stored is not added.
  QCoro::Task<> updateQuestions(QList<QuestionEntity> questions) const;
  // The largest stored `question_id`; 0 for an empty bank.
  QCoro::Task<qint64> getLastId() const;
  // Keeps an AI explanation on the stored question; nothing when it is not stored.
  QCoro::Task<> setAiExplanation(QString explanation, qint64 questionId) override;
  // Insert-or-replace of the passages in one transaction.
  QCoro::Task<> setQuestionsRef(QList<QuestionRefEntity> passages) const;
  // Empties the bank (questions and passages, and any download progress) and stores the passages,
  // all in one transaction: the first page of a full download, so the old bank stays until the new
  // one arrives.
  QCoro::Task<> replaceBank(QList<QuestionRefEntity> passages) const;
  QCoro::Task<> deleteAllRefs() const;
  QCoro::Task<> deleteAllQuestions() const;
  // The number of stored questions, counted by the database.
  QCoro::Task<qint64> questionLength() const;
  QCoro::Task<bool> isLoaded() const;
  // Every stored question, without passage text or novel title.
  QCoro::Task<QList<QuestionModel>> getQuestions() const;

  // --- Topics and subjects (local_topic_store.cpp) ---
  // Replaces the whole topic list in one transaction (a failed insert keeps the old list); every
  // cached note is dropped.
  QCoro::Task<> setTopics(QList<TopicEntity> topics) const;
  // The topics of a subject, by id.
  QCoro::Task<QList<TopicModel>> getTopics(qint64 subjectId) const;
  // None when the topic is not stored; several rows with the id fail.
  QCoro::Task<std::optional<TopicModel>> getTopic(qint64 topicId) const;
  // Keeps the topic's note on its stored row; nothing when it is not stored.
  QCoro::Task<> setTopic(TopicEntity topic) const;
  // Insert-or-replace of the subjects in one transaction; subjects not given stay.
  QCoro::Task<> setSubject(QList<Subject> subjects) const;
  QCoro::Task<QList<QuestionSubjectModel>> getSubjects() const;

  // --- Exam draws (local_question_selection.cpp) ---
  // Every pool answers service question ids (question_id) in the random order the database drew
  // them. A count of 0 or less asks the database nothing and answers no id.

  // Random questions of a subject; exam body "jamb" is JAMB only, "waec" and "neco" both of them,
  // any other name (the empty one too) the four bodies; objective only for jamb, challenge and
  // custom; never one of `pickedIds`. An empty year list means every year.
  QCoro::Task<QList<qint64>> getQuestionsId(QList<int> years, QList<qint64> pickedIds, int count, QString examBody,
                                            Simulator simulator, qint64 subjectId) const;
  // Up to 5 random objective questions of the subject on a current novel, none of `exclude`.
  QCoro::Task<QList<qint64>> fetchNovelQuestions(qint64 subjectId, QList<int> years, QList<qint64> exclude = {}) const;
  // Random questions without passage or novel. The exam body as for getQuestionsId except that the
  // empty name sets no condition; `type` counts only for waec and neco (the others take "obj").
  QCoro::Task<QList<qint64>> fetchRemainingQuestions(qint64 subjectId, int count, QList<int> years, Simulator simulator,
                                                     QString examBody, QString type = QStringLiteral("obj"),
                                                     QList<qint64> exclude = {}) const;
  // Up to 5 attempts: random passages of the whole bank (2 for jamb, else 1), up to 5 random
  // objective questions of the subject on each; stops after the first attempt that found any.
  // A passage's questions stay together.
  QCoro::Task<QList<qint64>> fetchComprehensionQuestions(qint64 subjectId, Simulator simulator, QList<int> years) const;
  // Random objective questions of the subject without a novel or on a current novel (passage
  // questions included), none of `exclude`.
  QCoro::Task<QList<qint64>> fetchLiteratureNovelQuestions(qint64 subjectId, QList<int> years, int count,
                                                           QList<qint64> exclude = {}) const;
  // A WAEC or NECO exam: each subject's counts from its metadata for the simulator, practice ("p")
  // or full paper; one entry per subject in order, a subject with no question holding the placeholder.
  QCoro::Task<QuestionsBySubject> getRandomWaecNecoQuestion(ExamMode mode, QList<Subject> subjects,
                                                            Simulator simulator) const;
  // A JAMB, challenge or custom exam, with the English, Literature and year top-up rules.
  QCoro::Task<QuestionsBySubject> getRandomQuestion(GetJambQuestionsParams params) const;
  // The distinct exam years of the bank, newest first.
  QCoro::Task<QList<int>> getExamYears() const;

  // --- Saved questions (local_saved_questions.cpp) ---
  // The store's answers, shown to the student as they are.
  static inline const QString kQuestionAlreadySaved = QStringLiteral("Question already saved");
  static inline const QString kQuestionSaved = QStringLiteral("Question saved successfully.");
  static inline const QString kQuestionNotInBank =
      QStringLiteral("This question is not on this computer yet, so it was not saved.");
  static inline const QString kQuestionCleared = QStringLiteral("Question cleared successfully.");
  static inline const QString kQuestionDeleted = QStringLiteral("Question deleted successfully.");
  static inline const QString kSavedQuestionError = QStringLiteral("An unexpected error occurred");

  // Bookmarks a question once per installation, tagged with the given system user or else the
  // active one; answers after the insert. A question saved before answers kQuestionAlreadySaved;
  // a question the bank does not hold (the placeholder, id 0, too) is not saved and answers
  // kQuestionNotInBank; a failed read or insert answers kSavedQuestionError.
  QCoro::Task<QString> saveQuestions(qint64 questionId, std::optional<qint64> systemUserId) const;
  // The bookmarks of one system user (all when none is given) in the order they were saved, with
  // passage and novel title; a bookmark whose question has left the bank is skipped.
  QCoro::Task<QList<QuestionEntity>> getSaveQuestions(std::optional<qint64> systemUserId) const;
  // Removes one system user's bookmarks, or all when none is given; a failed delete throws
  // ServerException with kSavedQuestionError.
  QCoro::Task<QString> clearSaveQuestions(std::optional<qint64> systemUserId) const;
  // Removes the question's bookmarks of every system user; fails as clearSaveQuestions does.
  QCoro::Task<QString> deleteSaveQuestions(qint64 questionId) const;

 private:
  std::shared_ptr<Database> database_;
};
