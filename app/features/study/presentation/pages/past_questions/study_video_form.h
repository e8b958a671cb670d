#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "features/study/presentation/cubit/past_questions_cubit.h"

class Navigation;
class Button;
class NoInternetPage;
class QStackedWidget;
class ReachabilityChecker;
class SearchableChoiceDropdown;

// The "Videos" tab of the past-question launcher: it loads the service's filter lists and, while
// the internet can be reached, offers subject, exam type and year; "Start Study" takes the choice
// into the holder and opens the video page. Offline it shows the offline page, whose "Try Again"
// checks again and reloads the lists.
class StudyVideoForm : public QWidget {
  Q_OBJECT

 public:
  // `reachability`: none, the application's checker. `router`: none, the form's own.
  StudyVideoForm(std::shared_ptr<PastQuestionsCubit> cubit, std::shared_ptr<ReachabilityChecker> reachability = nullptr,
                 Navigation* router = nullptr, QWidget* parent = nullptr);

  const QString& subjectKey() const { return subjectKey_; }
  const QString& examTypeKey() const { return examTypeKey_; }
  const std::optional<QString>& examYearKey() const { return examYearKey_; }
  bool online() const { return online_; }
  // Whether the first reachability answer has come.
  bool checked() const { return checked_; }

  SearchableChoiceDropdown* subjectField() const { return subjectField_; }
  SearchableChoiceDropdown* examTypeField() const { return examTypeField_; }
  SearchableChoiceDropdown* yearField() const { return yearField_; }
  Button* startButton() const { return start_; }
  NoInternetPage* offlinePage() const { return offline_; }

  // Takes the choice into the holder and opens the video page.
  void startStudy();

 private:
  QCoro::Task<> check(QPointer<StudyVideoForm> self, bool reload);
  void retry();
  void showOnline(bool online);
  void onState();
  Navigation& router() const;

  std::shared_ptr<PastQuestionsCubit> cubit_;
  std::shared_ptr<ReachabilityChecker> reachability_;
  QPointer<Navigation> router_;
  QString subjectKey_ = QStringLiteral("0");
  QString examTypeKey_;
  std::optional<QString> examYearKey_;
  bool online_ = true;
  bool checked_ = false;
  bool checking_ = false;
  std::optional<VideoFilter> shownFilter_;

  QStackedWidget* stack_;
  QWidget* fields_;
  NoInternetPage* offline_;
  SearchableChoiceDropdown* subjectField_;
  SearchableChoiceDropdown* examTypeField_;
  SearchableChoiceDropdown* yearField_;
  Button* start_;
};
