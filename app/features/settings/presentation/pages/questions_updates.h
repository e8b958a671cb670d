#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/apis/updater.h"
#include "core/router/route_names.h"
#include "features/test/presentation/bloc/batch_question_bloc.h"

class AppRouter;
class Button;
class QLabel;
class QStackedWidget;

// The updates page: the running version and whether a newer one exists, and the question bank's
// waiting updates with the button that applies them. The counts and the download belong to the
// app-wide BatchQuestionBloc, so a download started here goes on after the page closes.
class QuestionsUpdates : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kRoutePath = "/questions-updates";
  static constexpr const char* kRouteName = routes::kQuestionUpdates;
  static constexpr int kVersionFontSize = 48;
  static constexpr int kMaxContentWidth = 640;

  // Reads the download holder provided above `parent`; asks it for the waiting counts at once.
  explicit QuestionsUpdates(QWidget* parent = nullptr);

  // The status line's text for a state of the download holder.
  static QString statusText(const BatchQuestionState& state);

  Button* updateButton() const { return updateButton_; }
  QLabel* statusLine() const { return status_; }
  // The "Last updated" value: the date, or "--".
  QString lastUpdatedText() const;
  bool updateAvailable() const { return updateAvailable_; }
  // Set once the version check has answered.
  bool versionChecked() const { return versionChecked_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void onState();
  void showLastUpdate(std::optional<qint64> date);
  void showUpdateNotice();
  void openUpdateSheet();
  // The colours that follow the look: the button, the gradient texts and the borders.
  void applyLook();
  QCoro::Task<> readLog();
  QCoro::Task<> checkVersion();

  std::shared_ptr<BatchQuestionBloc> bloc_;
  Updater updater_;
  bool updateAvailable_ = false;
  bool versionChecked_ = false;
  std::optional<qint64> lastUpdateDate_;

  QWidget* notice_ = nullptr;  // "New version available" and "Update app"
  Button* updateButton_ = nullptr;
  QLabel* refreshIcon_ = nullptr;
  QLabel* status_ = nullptr;
  QStackedWidget* lastUpdated_ = nullptr;  // the gradient date, or "--"
  QWidget* dateField_ = nullptr;
  QLabel* noDate_ = nullptr;
};

// Installs the page's builder for its route.
void registerQuestionsUpdatesPage(AppRouter& router);
