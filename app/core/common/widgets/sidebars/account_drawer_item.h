#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;

// One entry of the account menus (the frame's account panel and the account area's sidebar):
// icon and title, highlighted with a tinted background and a brand-red bar at the right edge
// while active or hovered. A tap runs the entry's action.
class AccountDrawerItem : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kBarWidth = 5;

  AccountDrawerItem(QString icon, QString title, std::function<void()> onTap, bool isActive, QWidget* parent = nullptr);

  void setActive(bool active);

  QString title() const { return title_; }
  bool isActive() const { return active_; }
  bool isHovered() const { return hovered_; }
  bool isHighlighted() const { return hovered_ || active_; }
  // The title's colour now.
  QColor titleColor() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void refresh();
  void setHovered(bool hovered);

  QString icon_;
  QString title_;
  std::function<void()> onTap_;
  bool active_ = false;
  bool hovered_ = false;
  bool pressed_ = false;
  QLabel* iconLabel_ = nullptr;
  QLabel* titleLabel_ = nullptr;
};
