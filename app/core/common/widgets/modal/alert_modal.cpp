/*
 * Builds a fixed-width notice and shows it through the overlay host found from a context widget.
 * The constructor only assembles the labels and the button; open() hands the finished notice to
 * the host, and the button looks the host up again at press time to close it.
 */
#include "core/common/widgets/modal/alert_modal.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/rounded_button.h"
#include "core/utils/text_styles.h"

AlertModal::AlertModal(QString title, QString message, QWidget* parent) : SheetSurface(false, parent) {
  setObjectName(QStringLiteral("alertModal"));
  setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 20);
  column->setSpacing(12);
  auto* heading = new QLabel(std::move(title), this);
  heading->setObjectName(QStringLiteral("alertTitle"));
  // Plain text keeps QLabel from guessing that a title with tags is rich text.
  heading->setTextFormat(Qt::PlainText);
  heading->setFont(textBoldLg(this).font);
  column->addWidget(heading);
  auto* text = new QLabel(std::move(message), this);
  text->setObjectName(QStringLiteral("alertMessage"));
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  column->addWidget(text);
  auto* ok = new RoundedButton(QStringLiteral("OK"), {}, this);
  ok->setObjectName(QStringLiteral("alertOkButton"));
  ok->setButtonWidth(80);
  column->addSpacing(4);
  column->addWidget(ok, 0, Qt::AlignRight);
  // The guarded pointer turns null once the notice is destroyed, so a later press does nothing.
  QPointer<AlertModal> self(this);
  ok->setOnPressed([self] {
    if (!self) return;
    if (OverlayHost* host = OverlayHost::of(self)) host->close(self);
  });
  kitFollowLook(this, [this, heading, text] {
    const ThemeData& theme = kitTheme(this);
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(theme.roles.titleInk)));
    text->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(kitCss(theme.roles.strongText)));
  });
}

AlertModal* AlertModal::open(QWidget* context, const QString& title, const QString& message) {
  // Looking up the host first means a failed call creates no parentless widget; callers must
  // handle the null result.
  OverlayHost* host = OverlayHost::of(context);
  if (!host) return nullptr;
  auto* alert = new AlertModal(title, message);
  host->showDialog(alert);
  return alert;
}
