/*
 * Shows the logo in the variant that suits the widget's brightness, chosen when it is built and
 * again on each palette change, so an open page follows a switch of look.
 */
#include "features/auth/presentation/widgets/auth_header.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include "core/utils/all_images.h"
#include "core/utils/text_styles.h"

AuthHeader::AuthHeader(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("authHeader"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  logo_ = new QLabel(this);
  logo_->setObjectName(QStringLiteral("authHeaderLogo"));
  row->addWidget(logo_, 0, Qt::AlignCenter);
  refresh();
}

void AuthHeader::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) refresh();
}

void AuthHeader::refresh() {
  const bool dark = brightnessOf(this) == Brightness::dark;
  logoPath_ = dark ? AllImages::instance().logoDark : AllImages::instance().logoLight;
  QPixmap pixmap(QStringLiteral(":/") + logoPath_);
  // If the image cannot be loaded, the label keeps what it showed before.
  if (!pixmap.isNull()) logo_->setPixmap(pixmap.scaledToHeight(48, Qt::SmoothTransformation));
}
