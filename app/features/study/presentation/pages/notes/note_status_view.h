#pragma once

#include <QWidget>

class QLabel;

// The loading, offline, failure and content states of a notes page region: the loading view
// while a load runs; after a failure the no-internet view (whose "Try Again" emits retry())
// when the message says the service was unreachable, else the message centred; else the
// content. Only the view shown takes room.
class NoteStatusView : public QWidget {
  Q_OBJECT

 public:
  enum class Status { loading, offline, message, content };

  NoteStatusView(QWidget* loadingView, QWidget* contentView, QWidget* parent = nullptr);

  static Status statusOf(bool loading, const QString& error);
  // Shows the view for the state and returns which one it is.
  Status showState(bool loading, const QString& error);
  Status status() const { return status_; }
  QString message() const;
  QWidget* currentView() const;

 signals:
  void retry();

 private:
  QWidget* loading_;
  QWidget* offline_;
  QLabel* message_;
  QWidget* content_;
  Status status_ = Status::content;
};
