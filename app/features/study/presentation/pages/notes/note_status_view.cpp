/*
 * Keeps four views in one column and makes one of them visible at a time. showState turns a
 * loading flag and an error text into a stored status, and the visible view, currentView and
 * message all follow from that status. A press on the offline view's button leaves as the retry
 * signal, so the owner decides what to load again.
 */
#include "features/study/presentation/pages/notes/note_status_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/no_internet_page.h"
#include "core/utils/text_utils.h"

NoteStatusView::NoteStatusView(QWidget* loadingView, QWidget* contentView, QWidget* parent)
    : QWidget(parent), loading_(loadingView), content_(contentView) {
  setObjectName(QStringLiteral("NoteStatusView"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  offline_ = new NoInternetPage([this] { emit retry(); }, this);
  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("errorMessage"));
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  // Adding the two views passed in makes them children of this widget, which deletes them with
  // itself.
  for (QWidget* view : {loading_, offline_, static_cast<QWidget*>(message_), content_}) column->addWidget(view, 1);
  showState(false, QString());
}

// Loading wins over an error, so a retry covers the old failure: (true, "x") gives loading,
// (false, "x") depends on the text, and (false, "") gives content.
NoteStatusView::Status NoteStatusView::statusOf(bool loading, const QString& error) {
  if (loading) return Status::loading;
  if (error.isEmpty()) return Status::content;
  return isNetworkError(error) ? Status::offline : Status::message;
}

NoteStatusView::Status NoteStatusView::showState(bool loading, const QString& error) {
  status_ = statusOf(loading, error);
  // The label keeps this text in later states, which is why message() checks the status before
  // reading it.
  if (status_ == Status::message) message_->setText(error);
  QWidget* shown = currentView();
  // Hidden views take no room in the column.
  for (QWidget* view : {loading_, offline_, static_cast<QWidget*>(message_), content_}) view->setVisible(view == shown);
  return status_;
}

QWidget* NoteStatusView::currentView() const {
  switch (status_) {
    case Status::loading: return loading_;
    case Status::offline: return offline_;
    case Status::message: return message_;
    case Status::content: return content_;
  }
  return content_;
}

QString NoteStatusView::message() const { return status_ == Status::message ? message_->text() : QString(); }
