#pragma once

#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <memory>

#include "features/study/domain/entities/past_question_video.h"
#include "features/study/presentation/widgets/videos/video_details_parts.h"

class AuthBloc;
class CommentBloc;
class CommentBox;
class PillTabBar;
class QLabel;
class QPushButton;
class QStackedWidget;

// One past-question video in the side sheet: an 80-high band with "Play Video", which opens the
// site's player page for the video's code in a web-view window, then the title over the tabs
// "Description" and "Comments" (with its count); on the Comments tab a composer lies over the foot.
class PastQuestionVideoDetailsPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kBandHeight = 80;

  // The comment and sign-in holders come from `context`'s providers, else the locator.
  PastQuestionVideoDetailsPage(PastQuestionVideo video, QWidget* parent = nullptr, QWidget* context = nullptr);

  // The site's player page for a video code, the code a query value.
  static QUrl playerAddress(const QString& videoCode);

  const PastQuestionVideo& video() const { return video_; }
  int selectedTab() const { return selectedTab_; }
  const QStringList& files() const { return composer_->files(); }
  PillTabBar* tabs() const { return tabs_; }
  QPushButton* playButton() const { return play_; }
  CommentBox* commentBox() const { return composer_->box(); }
  QLabel* titleLabel() const { return title_; }
  QWidget* tabView(int index) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void selectTab(int index);
  void placeComposer();

  PastQuestionVideo video_;
  QWidget* context_;
  std::shared_ptr<CommentBloc> comments_;
  std::shared_ptr<AuthBloc> auth_;
  int selectedTab_ = 0;

  QPushButton* play_;
  QLabel* title_;
  PillTabBar* tabs_;
  QStackedWidget* views_;
  VideoCommentComposer* composer_;
};
