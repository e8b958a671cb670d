#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

#include "core/utils/enums.h"

class AuthBloc;
class CommentBloc;
class CommentBox;
class PillTabBar;
class QLabel;
class QStackedWidget;
class QWidget;

// What the two video details pages (a lesson's and a past question's) draw alike: the title over
// the pill tabs, and the composer over the Comments tab's foot with the post it sends.
namespace video_details {

// The video's title: 22 pixels, semi-bold, wrapping.
QLabel* buildTitle(QWidget* parent);
// The pill tabs "Description" and "Comments"; a page adds its further tabs, then makes them expand.
PillTabBar* buildTabs(QWidget* parent);
// Puts `fresh` in the place of the view `old` of `views`, which is dropped, and shows `current`.
void replaceView(QStackedWidget* views, QWidget* old, QWidget* fresh, int current);

}  // namespace video_details

// The composer laid over a details page's foot while its Comments tab is open, and the comment it
// posts on the video `target` names (none while no video is shown). Pictures picked are kept
// until the post goes through; a failure keeps the text and pictures for another try.
class VideoCommentComposer : public QObject {
  Q_OBJECT

 public:
  VideoCommentComposer(QWidget* page, std::shared_ptr<AuthBloc> auth, std::shared_ptr<CommentBloc> comments,
                       const QString& hint, Commentable kind, std::function<std::optional<qint64>()> target);

  CommentBox* box() const { return box_; }
  const QStringList& files() const { return files_; }
  // Shows the composer along the page's foot, or hides it.
  void place(bool shows);

 signals:
  // The post went through and the composer is empty again: the thread is to be read again.
  void posted();

 private:
  void send(const QString& text);
  void onCommentState();

  QWidget* page_;
  std::shared_ptr<CommentBloc> comments_;
  Commentable kind_;
  std::function<std::optional<qint64>()> target_;
  QStringList files_;
  bool posting_ = false;
  CommentBox* box_;
};
