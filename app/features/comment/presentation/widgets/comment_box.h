#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class AppTextField;
class AuthBloc;
class QPushButton;
class QStackedLayout;
class QToolButton;

// The composer bar at the bottom of a thread page: for a guest only "Post a Comment", which
// leads to signing in; for a member a picture button, the text field and the send button. It
// hands text and pictures to its page, which posts them and empties it after its own success.
class CommentBox : public QWidget {
  Q_OBJECT

 public:
  CommentBox(std::shared_ptr<AuthBloc> auth, QString hint, bool autofocus = false, QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);
  // Called by the page after its own post went through.
  void clear();

  bool showsMemberBar() const;
  QPushButton* postButton() const { return post_; }
  QToolButton* pictureButton() const { return picture_; }
  QToolButton* sendButton() const { return send_; }
  AppTextField* field() const { return field_; }

 signals:
  // The typed text exactly as typed; never empty.
  void sendRequested(const QString& text);
  void filePicked(const QString& path);

 private:
  void updateMode();
  void openPictureSheet();

  std::shared_ptr<AuthBloc> auth_;
  QStackedLayout* stack_;
  QPushButton* post_;
  QWidget* bar_;
  QToolButton* picture_;
  AppTextField* field_;
  QToolButton* send_;
};
