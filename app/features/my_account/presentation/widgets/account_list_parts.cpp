#include "features/my_account/presentation/widgets/account_list_parts.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/confirm_modal.h"
#include "core/common/widgets/network_image/progress_ring.h"
#include "core/common/widgets/overlay/overlay_host.h"

void paintAccountCard(QWidget* card) {
  const ThemeData& theme = kitTheme(card);
  QPainter painter(card);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath outline;
  outline.addRoundedRect(QRectF(card->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  painter.fillPath(outline, theme.cardColor);
  painter.setPen(QPen(theme.roles.cardBorder, 1));
  painter.drawPath(outline);
}

void confirmAccountDelete(QWidget* context, const QString& message, const QString& objectName,
                          std::function<void()> onDelete) {
  OverlayHost* host = OverlayHost::of(context);
  if (!host || !onDelete) return;
  auto guarded = std::make_shared<QPointer<QWidget>>();
  auto* modal = new ConfirmModal(
      [host, guarded] {
        if (*guarded) host->close(*guarded);
      },
      [host, guarded, onDelete] {
        onDelete();
        if (*guarded) host->close(*guarded);
      },
      message, QStringLiteral("Yes, delete"));
  modal->setObjectName(objectName);
  *guarded = modal;
  host->showBottomSheet(modal);
}

QWidget* centredSpinner(QWidget* parent, ProgressRing** ring) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  auto* spinner = new ProgressRing(box);
  column->addWidget(spinner, 0, Qt::AlignCenter);
  kitFollowLook(spinner, [spinner] { spinner->setColor(kitTheme(spinner).primary()); });
  if (ring) *ring = spinner;
  return box;
}
