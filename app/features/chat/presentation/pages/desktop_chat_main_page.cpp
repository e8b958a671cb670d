/*
 * Lays out the hub as a fixed left pane, a thin rule and a stack that takes the remaining width.
 * The stack holds the route's page and one label shared by the other tabs, and the left pane's
 * tabChanged signal decides which of them is on view. The route's page stays in the stack while
 * hidden, so it returns as the same widget.
 */
#include "features/chat/presentation/pages/desktop_chat_main_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <algorithm>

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
  pane_ = new QStackedWidget(this);
  pane_->setObjectName(QStringLiteral("chatHubPane"));
  child_->setParent(pane_);
  pane_->addWidget(child_);
  tabPane_ = new QLabel(pane_);
  tabPane_->setObjectName(QStringLiteral("chatHubTabPane"));
  tabPane_->setAlignment(Qt::AlignCenter);
  pane_->addWidget(tabPane_);
  pane_->setCurrentWidget(child_);
  row->addWidget(pane_, 1);
  // Asked of the left pane, which was given the tab's text, so that later tab numbers compare with
  // the one it opened on.
  routeTab_ = left_->currentTab();
  // A conversation (or a list) of one tab does not stay beside another tab's list.
  connect(left_, &ChatPageDesktop::tabChanged, this, &DesktopChatMainPage::showPaneOf);
}

QWidget* DesktopChatMainPage::shownPane() const { return pane_->currentWidget(); }

void DesktopChatMainPage::showPaneOf(int tab) {
  if (tab == routeTab_) {
    pane_->setCurrentWidget(child_);
    return;
  }
  static const char* const kPanes[] = {"Select Chat", "Select Group", "Select Question"};
  // The clamp keeps the index inside the table: 5 would read entry 2, and -1 entry 0.
  tabPane_->setText(QString::fromLatin1(kPanes[std::clamp(tab, 0, 2)]));
  pane_->setCurrentWidget(tabPane_);
}
