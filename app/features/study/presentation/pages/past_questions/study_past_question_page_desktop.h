#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/common/widgets/modal/sheet_surface.h"

class Navigation;
class PastQuestionsCubit;
class PillTabBar;
class QStackedWidget;
class QuestionBloc;
class ReachabilityChecker;
class StudyQuestionForm;
class StudyVideoForm;

// What the launcher works with: the past-question holder, the question holder whose topics it
// refreshes (none: no refresh) and the reachability check of the videos (none: the application's).
struct PastQuestionLauncherHolders {
  std::shared_ptr<PastQuestionsCubit> pastQuestions;
  std::shared_ptr<QuestionBloc> questions;
  std::shared_ptr<ReachabilityChecker> reachability;

  // The holders of `context`'s providers, else of the locator.
  static PastQuestionLauncherHolders of(QWidget* context);
};

// The launcher's pill switch ("Questions", "Videos", 180 wide) over the two forms. The video form
// is made when its tab is first chosen, since making it loads the video filters into the holder.
// Made, it asks the question holder to refresh the topics.
class PastQuestionTabs : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSwitchWidth = 180;

  PastQuestionTabs(PastQuestionLauncherHolders holders, Navigation* router, QWidget* parent = nullptr);

  PillTabBar* tabBar() const { return tabs_; }
  StudyQuestionForm* questionForm() const { return questions_; }
  // None until the "Videos" tab was chosen.
  StudyVideoForm* videoForm() const { return videos_; }

 private:
  void select(int index);

  PastQuestionLauncherHolders holders_;
  QPointer<Navigation> router_;
  PillTabBar* tabs_;
  QStackedWidget* stack_;
  StudyQuestionForm* questions_;
  StudyVideoForm* videos_ = nullptr;
};

// The launcher as a sheet: a card 400 wide and up to 690 high, "Study Past Questions" with a close
// cross, and the tabs. The sidebar's and the home page's openers show it over the current page;
// pages it opens stand above it, and it shows again when they are popped.
class StudyPastQuestionPageDesktop : public SheetSurface {
  Q_OBJECT

 public:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 690;

  StudyPastQuestionPageDesktop(PastQuestionLauncherHolders holders, Navigation* router, QWidget* parent = nullptr);

  // Shows the sheet over the window of `context` with the holders of its providers.
  static StudyPastQuestionPageDesktop* open(QWidget* context);

  PastQuestionTabs* tabs() const { return tabs_; }
  QWidget* closeButton() const { return close_; }

 signals:
  // The cross was pressed: the opener closes the sheet.
  void closeRequested();

 private:
  PastQuestionTabs* tabs_;
  QWidget* close_;
};

// The launcher as the page of its route: a 146-high band with the back button and the heading
// "Study Past Questions", then the tabs.
class StudyPastQuestionPage : public QWidget {
  Q_OBJECT

 public:
  explicit StudyPastQuestionPage(QWidget* parent = nullptr, PastQuestionLauncherHolders holders = {});

  PastQuestionTabs* tabs() const { return tabs_; }

 private:
  PastQuestionTabs* tabs_;
};
