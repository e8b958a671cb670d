#pragma once

// The small cards of the home page's shortcuts: the selectable row of the customisation sheets,
// the tile of one selected quick link, and the slot left where a quick link's feature is off.

#include <QColor>
#include <QString>
#include <QWidget>

// One selectable row: a grip, the label, and at the right a 24 x 24 check mark that ignores taps
// (the row is the tap target; 40 px on the right are left for the list's drag handle).
class CustomizeCard : public QWidget {
  Q_OBJECT

 public:
  CustomizeCard(bool isSelected, QString label, QWidget* parent = nullptr);

  bool isSelected() const { return selected_; }
  QString label() const { return label_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool selected_;
  QString label_;
};

// One home-page tile: the title at the top, the icon on a round plate at the bottom, over a
// diagonal gradient (one dark grey in the dark look).
class QuickBoxCard : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 156;

  QuickBoxCard(QString title, QColor iconColor, QColor startColor, QColor endColor, QString icon,
               QWidget* parent = nullptr);

  QString title() const { return title_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
  QColor iconColor_, startColor_, endColor_;
  QString icon_;
};

// Where a quick link's feature is switched off: an hourglass and "Empty Slot".
class EmptySlot : public QWidget {
  Q_OBJECT

 public:
  explicit EmptySlot(QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
