#include "core/common/widgets/sidebars/sign_in_sheet.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/widgets/overlay/overlay_host.h"

namespace {

SignInSheetOpener& opener() {
  static SignInSheetOpener installed;
  return installed;
}

// Asks the guest to sign in until the login feature's sheet is installed.
void openStandIn(QWidget* context) {
  OverlayHost* host = OverlayHost::of(context);
  if (!host) return;
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("signInSheet"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(24, 24, 24, 24);
  auto* text = new QLabel(QStringLiteral("Sign in to continue"), content);
  text->setAlignment(Qt::AlignCenter);
  auto* close = new QPushButton(QStringLiteral("Close"), content);
  column->addWidget(text);
  column->addWidget(close, 0, Qt::AlignCenter);
  // The guarded pointer turns a click after the host is gone into a no-op; content as receiver
  // ends the connection with the sheet.
  QObject::connect(close, &QPushButton::clicked, content, [host = QPointer<OverlayHost>(host), content] {
    if (host) host->close(content);
  });
  host->showBottomSheet(content, true);
}

}  // namespace

void setSignInSheetOpener(SignInSheetOpener installed) { opener() = std::move(installed); }

void showAuthModal(QWidget* context) {
  if (opener()) {
    opener()(context);
  } else {
    openStandIn(context);
  }
}
