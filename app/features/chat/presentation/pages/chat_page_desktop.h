#pragma once

#include <QString>
#include <QWidget>

class ChatTabPage;
class KitButton;
class PillTabBar;
class QStackedWidget;
class QToolButton;

// The social hub's left pane: the title "Chat", the action button that follows the tab, the tabs
// "Chats", "Groups" and "Ask Question" over their pages, and on the chats tab a round compose
// button.
class ChatPageDesktop : public QWidget {
  Q_OBJECT

 public:
  // `tab`: "0", "1" or "2", the tab to select.
  explicit ChatPageDesktop(QString tab, QWidget* parent = nullptr);

  int currentTab() const { return currentTab_; }
  KitButton* actionButton() const { return action_; }
  PillTabBar* tabBar() const { return tabs_; }
  QToolButton* composeButton() const { return compose_; }
  ChatTabPage* chatTab() const { return chats_; }
  QStackedWidget* pages() const { return pages_; }

 signals:
  // The tab on show changed (a tap on the tab bar, or a tab chosen in code).
  void tabChanged(int tab);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void setCurrentTab(int tab);
  void runAction();
  void placeComposeButton();

  int currentTab_ = 0;
  KitButton* action_;
  PillTabBar* tabs_;
  QStackedWidget* pages_;
  ChatTabPage* chats_;
  QToolButton* compose_;
};
