#include "features/study/presentation/pages/notes/note_status_view.h"

#include <QLabel>

#include "core/common/widgets/furniture/no_internet_page.h"
#include "core/utils/text_utils.h"

NoteStatusView::NoteStatusView(QWidget* loadingView, QWidget* contentView, QWidget* parent)
    : QStackedWidget(parent), loading_(loadingView), content_(contentView) {
  setObjectName(QStringLiteral("NoteStatusView"));
  offline_ = new NoInternetPage([this] { emit retry(); }, this);
  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("errorMessage"));
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  for (QWidget* view : {loading_, offline_, static_cast<QWidget*>(message_), content_}) addWidget(view);
  showState(false, QString());
}

NoteStatusView::Status NoteStatusView::statusOf(bool loading, const QString& error) {
  if (loading) return Status::loading;
  if (error.isEmpty()) return Status::content;
  return isNetworkError(error) ? Status::offline : Status::message;
}

NoteStatusView::Status NoteStatusView::showState(bool loading, const QString& error) {
  status_ = statusOf(loading, error);
  if (status_ == Status::message) message_->setText(error);
  switch (status_) {
    case Status::loading: setCurrentWidget(loading_); break;
    case Status::offline: setCurrentWidget(offline_); break;
    case Status::message: setCurrentWidget(message_); break;
    case Status::content: setCurrentWidget(content_); break;
  }
  // The region takes the height of the view it shows, not that of the tallest one.
  for (int i = 0; i < count(); ++i) {
    QWidget* view = widget(i);
    const bool shown = view == currentWidget();
    view->setSizePolicy(QSizePolicy::Preferred, shown ? QSizePolicy::Preferred : QSizePolicy::Ignored);
  }
  updateGeometry();
  return status_;
}

QString NoteStatusView::message() const { return status_ == Status::message ? message_->text() : QString(); }
