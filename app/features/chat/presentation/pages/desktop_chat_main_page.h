#pragma once

#include <QString>
#include <QWidget>

class ChatPageDesktop;

// The social hub: the 398-wide left pane and the route's page filling the rest.
class DesktopChatMainPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kLeftWidth = 398;

  DesktopChatMainPage(QWidget* child, QString tab, QWidget* parent = nullptr);

  ChatPageDesktop* leftPane() const { return left_; }
  QWidget* child() const { return child_; }

 private:
  ChatPageDesktop* left_;
  QWidget* child_;
};
