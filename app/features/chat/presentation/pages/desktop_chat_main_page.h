#pragma once

#include <QString>
#include <QWidget>

class ChatPageDesktop;
class QLabel;
class QStackedWidget;

// The social hub: the 398-wide left pane and the route's page filling the rest. The route's page
// belongs to its tab: while another tab is chosen the right pane is that tab's own ("Select
// Chat", "Select Group", "Select Question"), and the route's page comes back with its tab.
class DesktopChatMainPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kLeftWidth = 398;

  DesktopChatMainPage(QWidget* child, QString tab, QWidget* parent = nullptr);

  ChatPageDesktop* leftPane() const { return left_; }
  QWidget* child() const { return child_; }
  // What the right pane shows now: the route's page, or the chosen tab's own pane.
  QWidget* shownPane() const;

 private:
  void showPaneOf(int tab);

  ChatPageDesktop* left_;
  QWidget* child_;
  int routeTab_ = 0;
  QStackedWidget* pane_;
  QLabel* tabPane_;
};
