/*
 * Lays out a product's full text in a sheet of fixed width and shows it through the overlay. The
 * constructor only builds the widgets and passes the close action to the button; open() finds the
 * host, supplies an action that closes this very sheet, sets the height and shows it. The title
 * and close button stay put while the text scrolls below them.
 */
#include "features/store/presentation/widgets/product_description_modal.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>

#include "core/common/widgets/furniture/close.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/utils/text_styles.h"
#include "features/test/presentation/widgets/math_text/math_text_link.h"

ProductDescriptionModal::ProductDescriptionModal(QString text, QString title, std::function<void()> onClose,
                                                 QWidget* parent)
    : SheetSurface(false, parent) {
  setObjectName(QStringLiteral("ProductDescriptionModal"));
  setFixedWidth(kWidth);
  const ThemeData& theme = kitTheme(parent);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 16, 24, 24);
  column->setSpacing(12);
  auto* top = new QHBoxLayout;
  top->addStretch(1);
  auto* close = new Close(std::move(onClose), this);
  close->setObjectName(QStringLiteral("productDescriptionClose"));
  close->setFixedSize(34, 34);
  top->addWidget(close);
  column->addLayout(top);
  title_ = new QLabel(std::move(title), this);
  title_->setObjectName(QStringLiteral("productDescriptionTitle"));
  // Keeps markup in a title from being interpreted; the characters are shown as they are.
  title_->setTextFormat(Qt::PlainText);
  title_->setFont(textBoldLg(parent).font);
  title_->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(theme.roles.strongText)));
  column->addWidget(title_);
  auto* divider = new QFrame(this);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(kitCss(theme.divider())));
  column->addWidget(divider);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("productDescriptionScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  // The inner widget follows the viewport's width, and with the horizontal bar switched off the
  // text can grow only downwards.
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  auto* inner = new QWidget;
  auto* innerColumn = new QVBoxLayout(inner);
  // The 8 on the right keeps the text clear of the vertical scroll bar.
  innerColumn->setContentsMargins(0, 0, 8, 0);
  body_ = new MathTextLink(std::move(text), inner);
  body_->setObjectName(QStringLiteral("productDescriptionBody"));
  innerColumn->addWidget(body_);
  innerColumn->addStretch(1);
  scroll_->setWidget(inner);
  column->addWidget(scroll_, 1);
}

QString ProductDescriptionModal::title() const { return title_->text(); }

// Returns null without building anything if the context has no overlay host.
ProductDescriptionModal* ProductDescriptionModal::open(QWidget* context, const QString& text, const QString& title) {
  OverlayHost* host = OverlayHost::of(context);
  if (!host) return nullptr;
  // The close action needs the sheet it closes, which it is handed to before it exists.
  auto self = std::make_shared<QPointer<ProductDescriptionModal>>();
  // The callback shares a slot that is filled right after construction. Both pointers in it are
  // guarded, so a click after the host or the sheet has gone does nothing, and the callback does
  // not keep the sheet alive.
  auto* modal = new ProductDescriptionModal(text, title, [host = QPointer<OverlayHost>(host), self] {
    if (host && *self) host->close(*self);
  });
  *self = modal;
  const QWidget* window = host->window();
  // A window 1000 high gives a sheet of 900; without a window the fallback of 720 gives 648.
  modal->setFixedHeight(qRound((window ? window->height() : 720) * kHeightShare));
  host->showBottomSheet(modal);
  return modal;
}
