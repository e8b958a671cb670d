#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;

// One entry of the desktop sidebar: icon, title and an end mark (a padlock for a guest on a
// member-only entry, else a count badge). Highlighted while active or hovered. A tap runs the
// entry's action, or asks a guest to sign in first.
class DrawerItem : public QWidget {
  Q_OBJECT

 public:
  struct Fields {
    QString icon;
    QString activeIcon;
    QString title;
    std::function<void()> onTap;
    bool isActive = false;
    bool requiresSignIn = false;
    int badgeCount = 0;
  };

  explicit DrawerItem(Fields fields, QWidget* parent = nullptr);

  // The menu updates an item in place when its state changes; the hover flag stays.
  void setActive(bool active);
  void setRequiresSignIn(bool requiresSignIn);
  void setBadgeCount(int count);
  void setOnTap(std::function<void()> onTap);

  const Fields& fields() const { return fields_; }
  QString title() const { return fields_.title; }
  bool isHovered() const { return hovered_; }
  bool isHighlighted() const { return hovered_ || fields_.isActive; }
  // What the end mark shows now.
  bool showsPadlock() const;
  // The badge's text, empty when no badge is shown.
  QString badgeText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // A click's or a key's tap.
  void activate();
  // Redraws icon, title colour and end mark from the fields and the hover flag.
  void refresh();

  Fields fields_;
  bool hovered_ = false;
  bool pressed_ = false;
  QLabel* icon_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* padlock_ = nullptr;
  QLabel* badge_ = nullptr;
};
