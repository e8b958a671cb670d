#include "core/common/widgets/modal/side_sheet.h"

#include <QCoroSignal>
#include <QPointer>

#include "core/common/widgets/overlay/overlay_host.h"

QCoro::Task<QVariant> showSideSheet(QWidget* context, QWidget* content, QColor surfaceColour) {
  OverlayHost* host = OverlayHost::of(context);
  if (!host) {
    delete content;
    co_return QVariant();
  }
  QPointer<OverlaySheet> sheet = host->showSideSheet(content, surfaceColour);
  auto result = co_await qCoro(sheet.data(), &OverlaySheet::closed);
  co_return result;
}
