#include "core/common/widgets/modal/side_sheet.h"

#include <QCoreApplication>
#include <QPointer>
#include <coroutine>

#include "core/common/widgets/overlay/overlay_host.h"

namespace {

// Waits for the sheet's result. A sheet can also go without being closed (its window torn
// down): that ends the wait too, with no result, so the caller is never left suspended.
class SheetClosing {
 public:
  explicit SheetClosing(OverlaySheet* sheet) : sheet_(sheet) {}

  bool await_ready() const noexcept { return sheet_.isNull() || sheet_->isClosed(); }

  void await_suspend(std::coroutine_handle<> waiting) {
    // A closed sheet resumes its caller from the event loop, as after any other signal.
    closed_ = QObject::connect(sheet_.data(), &OverlaySheet::closed, [this, waiting](const QVariant& result) {
      stop();
      result_ = result;
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [waiting] { waiting.resume(); }, Qt::QueuedConnection);
    });
    // A sheet that goes resumes it at once: nothing of the sheet is touched after this.
    gone_ = QObject::connect(sheet_.data(), &QObject::destroyed, [this, waiting] {
      stop();
      waiting.resume();
    });
  }

  QVariant await_resume() { return std::move(result_); }

 private:
  void stop() {
    QObject::disconnect(closed_);
    QObject::disconnect(gone_);
  }

  QPointer<OverlaySheet> sheet_;
  QVariant result_;
  QMetaObject::Connection closed_;
  QMetaObject::Connection gone_;
};

// Takes its values, not the SideSheet: the sheet may be a temporary gone before the close.
QCoro::Task<QVariant> present(QWidget* context, QWidget* content, QColor surfaceColour) {
  OverlayHost* host = OverlayHost::of(context);
  if (!host) {
    delete content;
    co_return QVariant();
  }
  SheetClosing closing(host->showSideSheet(content, surfaceColour));
  auto result = co_await closing;
  co_return result;
}

}  // namespace

QCoro::Task<QVariant> SideSheet::show(QWidget* context) const { return present(context, child_, surfaceColour_); }

QCoro::Task<QVariant> showSideSheet(QWidget* context, QWidget* content, QColor surfaceColour) {
  return SideSheet(content, surfaceColour).show(context);
}
