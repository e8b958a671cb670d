#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <memory>

#include "features/study/presentation/bloc/video_bloc.h"
#include "features/study/presentation/widgets/videos/video_details_parts.h"

class Navigation;
class AuthBloc;
class CommentBloc;
class CommentBox;
class PillTabBar;
class QLabel;
class QPushButton;
class QStackedWidget;

// One lesson video: the black band with "Play Video", which opens the service's player in a
// web-view window, then the title over the tabs "Description", "Comments" and "Notes"; on the
// Comments tab a composer lies over the foot. Shown in the list page's side sheet and on its
// route. Without an id it asks nothing and shows the details the holder has.
class VideoDetailsPage : public QWidget {
  Q_OBJECT

 public:
  // The holders come from `context`'s providers (the page itself on its route), else the locator;
  // a side sheet passes the list page.
  // `router`: the one a side sheet's note opens on; none, the page's own.
  VideoDetailsPage(QString id, QWidget* parent = nullptr, QWidget* context = nullptr,
                   std::shared_ptr<VideoBloc> bloc = nullptr, Navigation* router = nullptr);

  // The service site's player page for a video file.
  static QUrl playerAddress(const QString& filename);

  int selectedTab() const { return selectedTab_; }
  const QStringList& files() const { return composer_->files(); }
  PillTabBar* tabs() const { return tabs_; }
  QPushButton* playButton() const { return play_; }
  CommentBox* commentBox() const { return composer_->box(); }
  QWidget* tabView(int index) const;
  QLabel* titleLabel() const { return title_; }
  QLabel* errorLabel() const { return error_; }
  // What the body shows: "loading", "loaded", "error" or "" (nothing).
  QString bodyPhase() const { return phase_; }
  // The round cross at the band's top right: closes the sheet, or goes back from the page.
  QWidget* closeButton() const { return close_; }
  QWidget* playBand() const { return band_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // The whole dark band plays the video, as its button does.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void render();
  void showDetails(const VideoDetails& details);
  void selectTab(int index);
  void placeComposer();
  // The band's height for the page's: its empty foot gives way on a low window.
  void placeBand();

  QString id_;
  QWidget* context_;
  QPointer<Navigation> router_;
  std::shared_ptr<VideoBloc> bloc_;
  std::shared_ptr<CommentBloc> comments_;
  std::shared_ptr<AuthBloc> auth_;
  std::optional<VideoDetails> shown_;
  int selectedTab_ = 0;
  QString phase_;

  QWidget* band_;
  QPushButton* play_;
  QWidget* close_ = nullptr;
  QWidget* body_;
  QStackedWidget* bodyStack_;
  QWidget* loading_;
  QWidget* content_;
  QLabel* error_;
  QWidget* nothing_;
  QLabel* title_;
  PillTabBar* tabs_;
  QStackedWidget* views_;
  VideoCommentComposer* composer_ = nullptr;
};

// The embedded player of a video on its own page: the service's player page, 215 high, whose
// media may start without a click.
class VideoWebview : public QWidget {
  Q_OBJECT

 public:
  explicit VideoWebview(QString filename, QWidget* parent = nullptr);

  QUrl address() const { return address_; }
  // The web view's widget once the plug-in gave one; the note in its place otherwise.
  QWidget* view() const { return view_; }

 private:
  QUrl address_;
  QWidget* frame_;
  QWidget* view_ = nullptr;
};
