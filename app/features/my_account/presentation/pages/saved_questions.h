#pragma once

#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

#include "features/test/domain/entities/question_entity.h"

class AppRouter;
class Button;
class QLabel;
class SaveQuestionCubit;
class StatusListView;

// The bookmarked questions of every system user (none given) or of one, from the app-wide
// saved-questions holder: the heading with its count, one card per question with its
// explanation, and clearing after a confirmation. A failed delete or clear shows its message.
class SavedQuestionsView : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kEmptyTitle = QStringLiteral("You have no saved questions!");
  static inline const QString kEmptyMessage = QStringLiteral("All the question saved will viewed here");
  static inline const QString kClearMessage = QStringLiteral("Are you sure you want to clear all Saved questions?");

  Button* clearButton() const { return clear_; }
  QLabel* badge() const { return badge_; }
  StatusListView* listView() const { return list_; }
  const QList<QuestionEntity>& questions() const { return questions_; }

  // What the controls run.
  void confirmClear();
  void openExplanation(int index);

 protected:
  // `inSheet`: a close button leads the action row.
  SavedQuestionsView(std::optional<qint64> systemUserId, bool inSheet, AppRouter* router, QWidget* parent);

 private:
  void onState();
  void reload();
  QCoro::Task<> listAndShow();

  std::optional<qint64> systemUserId_;
  std::shared_ptr<SaveQuestionCubit> saved_;
  QList<QuestionEntity> questions_;
  Button* clear_ = nullptr;
  QLabel* badge_ = nullptr;
  StatusListView* list_ = nullptr;
};

// The account area's saved questions ("account-saved-questions"): every system user's bookmarks.
class SavedQuestions : public SavedQuestionsView {
  Q_OBJECT

 public:
  static constexpr const char* kRoutePath = "/account/saved-questions";
  explicit SavedQuestions(QWidget* parent = nullptr);
};

// One system user's saved questions in a side sheet of the system users page.
class SystemUserSavedQuestions : public SavedQuestionsView {
  Q_OBJECT

 public:
  // `router`: the router of the page that opened the sheet (null: the app's).
  explicit SystemUserSavedQuestions(qint64 systemUserId, QWidget* parent = nullptr, AppRouter* router = nullptr);
};

// Registers the saved questions page with the router.
void registerSavedQuestionsPage(AppRouter& router);
