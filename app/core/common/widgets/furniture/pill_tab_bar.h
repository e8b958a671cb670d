#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>
#include <optional>
#include <vector>

class QHBoxLayout;
class QScrollArea;

// A row of tabs that scrolls sideways when they do not fit: the chosen tab either raised as a
// pill on a rounded track, or underlined. Each tab may carry a count badge.
class PillTabBar : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentChanged)

 public:
  enum class Shape { pill, underline };

  explicit PillTabBar(Shape shape = Shape::pill, QWidget* parent = nullptr);

  Shape shape() const { return shape_; }
  // Appends a tab and returns its index; the first tab added becomes the current one.
  int addTab(const QString& label);
  int count() const { return int(tabs_.size()); }
  QString tabText(int index) const;
  // -1 while there are no tabs.
  int currentIndex() const { return current_; }
  // Out-of-range indexes are ignored; choosing the current tab again signals nothing.
  void setCurrentIndex(int index);
  // The badge beside the tab's label; no count hides it.
  void setTabCount(int index, std::optional<int> count);
  std::optional<int> tabCount(int index) const;
  // The chosen pill filled with the theme's primary colour instead of raised on the track.
  void setAccent(bool accent);
  bool accent() const { return accent_; }
  // Count badges in the brand red with white numbers, at least 24 wide: counts that call for
  // attention (unread notifications) rather than list totals.
  void setAlertBadges(bool alert);
  bool alertBadges() const { return alertBadges_; }
  // Tabs share the bar's width equally while they fit (they scroll once they do not).
  void setExpanding(bool expanding);
  // The room each side of a tab's label (16 by default): less lets a row of many short labels
  // fit a narrow sheet whole.
  void setTabSidePadding(int padding);

  // The tab buttons and the scroll area, for tests and for pages that look at them.
  QAbstractButton* tabButton(int index) const;
  QLabel* tabBadge(int index) const;
  QScrollArea* scrollArea() const { return scroll_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void currentChanged(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  class Tab;
  friend class Tab;

  void relayoutTabs();
  void restyle();
  void revealCurrent();

  Shape shape_;
  bool expanding_ = false;
  int sidePadding_ = 16;  // each side of a tab's label
  bool accent_ = false;
  bool alertBadges_ = false;
  // Set when focus came from the keyboard: only then the current tab shows a focus ring.
  bool keyboardFocus_ = false;
  int current_ = -1;
  std::vector<Tab*> tabs_;
  QScrollArea* scroll_;
  QWidget* strip_;
  QHBoxLayout* row_;
};
