#include "features/chat/presentation/pages/desktop_chat_main_page.h"

#include <QFrame>
#include <QHBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "features/chat/presentation/pages/chat_page_desktop.h"

DesktopChatMainPage::DesktopChatMainPage(QWidget* child, QString tab, QWidget* parent)
    : QWidget(parent), child_(child) {
  setObjectName(QStringLiteral("DesktopChatMainPage"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  left_ = new ChatPageDesktop(std::move(tab), this);
  left_->setFixedWidth(kLeftWidth);
  row->addWidget(left_);
  auto* rule = new QFrame(this);
  rule->setFixedWidth(1);
  rule->setStyleSheet(QStringLiteral("background: %1;").arg(kitTheme(this).dividerColor.name()));
  row->addWidget(rule);
  child_->setParent(this);
  row->addWidget(child_, 1);
}
