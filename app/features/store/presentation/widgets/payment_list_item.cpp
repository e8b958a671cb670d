/*
 * Draws one selectable payment method as a rounded row and reports taps through a single callback.
 * A click on the row and a change of the radio both end in onTap_, and neither updates the
 * selection here: the radio is given its state at construction, from comparing the row's method
 * with the selected one.
 */
#include "features/store/presentation/widgets/payment_list_item.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/common/widgets/fields/custom_radio_button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "features/store/presentation/widgets/store_look.h"
#include "features/store/presentation/widgets/store_picture.h"

PaymentListItem::PaymentListItem(PaymentMethods method, std::optional<PaymentMethods> selected, QColor background,
                                 QColor border, QString icon, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      method_(method),
      background_(std::move(background)),
      border_(std::move(border)),
      icon_(std::move(icon)),
      onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("paymentListItem"));
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(8);
  row->addWidget(new StorePicture(icon_, {24, 24}, this));
  // The hosted page's row stays white in the dark look, so its label is drawn black there.
  const bool whiteRow = method == PaymentMethods::paystack && kitIsDark(parent);
  const QColor ink = whiteRow ? kitTheme(parent).roles.ink : kitTheme(parent).textColor;
  label_ = storeLabel(::label(method), storeFont(parent, 14, 500), ink, this);
  row->addWidget(label_, 1);
  radio_ = new CustomRadioButton(
      selected == method,
      [this](bool) {
        if (onTap_) onTap_();
      },
      this);
  row->addWidget(radio_);
}

bool PaymentListItem::isSelected() const { return radio_->selected(); }

void PaymentListItem::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(border_, 1));
  p.setBrush(background_);
  // A pen 1 wide is centred on the outline, so the half-pixel inset keeps the border whole: a row
  // 300 wide is outlined from 0.5 to 299.5.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

void PaymentListItem::mouseReleaseEvent(QMouseEvent* event) {
  // A press that is dragged off the row and released outside does not count as a tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}
