/*
 * Gives the member's list pages their common parts: card painting, a delete confirmation, a
 * spinner and a stack of views. AccountListArea keeps no state besides the stack's current widget.
 * A page first passes its status to showStatus(), and when that returns false it chooses
 * showEmpty() or showList() itself.
 */
#include "features/my_account/presentation/widgets/account_list_parts.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/no_internet_page.h"
#include "core/common/widgets/modal/confirm_modal.h"
#include "core/common/widgets/network_image/progress_ring.h"
#include "core/common/widgets/overlay/overlay_host.h"

void paintAccountCard(QWidget* card) {
  const ThemeData& theme = kitTheme(card);
  QPainter painter(card);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath outline;
  // The pen is centred on the path, so half a pixel of inset keeps the outline inside the widget:
  // at width 100 the path runs from 0.5 to 99.5 and the line covers 0 to 100.
  outline.addRoundedRect(QRectF(card->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  painter.fillPath(outline, theme.cardColor);
  painter.setPen(QPen(theme.roles.cardBorder, 1));
  painter.drawPath(outline);
}

void confirmAccountDelete(QWidget* context, const QString& message, const QString& objectName,
                          std::function<void()> onDelete) {
  OverlayHost* host = OverlayHost::of(context);
  // Without an overlay host or an action nothing is asked and nothing is deleted.
  if (!host || !onDelete) return;
  // Shared by both callbacks and filled once the modal exists; it turns null when the modal is
  // destroyed.
  auto guarded = std::make_shared<QPointer<QWidget>>();
  auto* modal = new ConfirmModal(
      [host, guarded] {
        if (*guarded) host->close(*guarded);
      },
      [host, guarded, onDelete] {
        // The slot is checked after the action has run, so an action that already removed the
        // sheet leaves nothing to close.
        onDelete();
        if (*guarded) host->close(*guarded);
      },
      message, QStringLiteral("Yes, delete"));
  modal->setObjectName(objectName);
  *guarded = modal;
  host->showBottomSheet(modal);
}

// `ring` may be null when the caller has no use for the ring itself.
QWidget* centredSpinner(QWidget* parent, ProgressRing** ring) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  auto* spinner = new ProgressRing(box);
  column->addWidget(spinner, 0, Qt::AlignCenter);
  kitFollowLook(spinner, [spinner] { spinner->setColor(kitTheme(spinner).primary()); });
  if (ring) *ring = spinner;
  return box;
}

AccountListArea::AccountListArea(const QString& name, std::function<void()> retry, QWidget* parent)
    : QStackedWidget(parent) {
  // The first widget added to a stack becomes its current one, so a new area starts on the
  // spinner.
  spinner_ = centredSpinner(this, nullptr);
  spinner_->setObjectName(name + QStringLiteral("Spinner"));
  addWidget(spinner_);

  offline_ = new NoInternetPage(std::move(retry), this);
  offline_->setObjectName(name + QStringLiteral("Offline"));
  addWidget(offline_);

  empty_ = new QWidget(this);
  empty_->setObjectName(name + QStringLiteral("Empty"));
  addWidget(empty_);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(name + QStringLiteral("Scroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  // Made without a parent because setWidget() hands it to the scroll area, which then owns it.
  list_ = new QWidget;
  list_->setObjectName(name + QStringLiteral("List"));
  scroll_->setWidget(list_);
  addWidget(scroll_);
}

// On false the current view is left as it was, so the caller must follow with showEmpty() or
// showList(), or an earlier spinner or offline page would stay.
bool AccountListArea::showStatus(Status status) {
  if (status == Status::initial) {
    setCurrentWidget(spinner_);
    return true;
  }
  if (status == Status::failure) {
    // Whatever the failure was, the page offers only "Try Again".
    setCurrentWidget(offline_);
    return true;
  }
  return false;
}

void AccountListArea::showEmpty() { setCurrentWidget(empty_); }
void AccountListArea::showList() { setCurrentWidget(scroll_); }

bool AccountListArea::showsSpinner() const { return currentWidget() == spinner_; }
bool AccountListArea::showsOffline() const { return currentWidget() == offline_; }
bool AccountListArea::showsEmpty() const { return currentWidget() == empty_; }
// Compares with the scroll area, since the list inside it is not itself a page of the stack.
bool AccountListArea::showsList() const { return currentWidget() == scroll_; }
