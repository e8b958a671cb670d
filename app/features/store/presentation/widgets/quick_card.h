#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/utils/enums.h"

class QLabel;
class StorePicture;

// A quick link of the store: the title and an optional red subtitle with an arrow at the left, the
// kind's picture at the right, over the kind's gradient. A tap runs the tap action.
class QuickCard : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 76;
  static constexpr int kRadius = 16;

  QuickCard(QString title, std::optional<QString> subtitle, qreal titleSize, QuickType type, QWidget* parent = nullptr);

  // The kind's picture: post-UTME's for every kind but the materials.
  static QString pictureFor(QuickType type);

  void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }
  QuickType type() const { return type_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* subtitleLabel() const { return subtitle_; }
  StorePicture* picture() const { return picture_; }

 signals:
  void tapped();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void restyle();

  QuickType type_;
  std::function<void()> onTap_;
  QLabel* title_;
  QLabel* subtitle_ = nullptr;
  QLabel* arrow_ = nullptr;
  StorePicture* picture_;
  bool pressed_ = false;
};

// The quick links under "Students also Buy": the post-UTME booklets unless the page shows one of
// them ("past_question"), the project materials unless it shows one ("material").
class StoreItemsSection : public QWidget {
  Q_OBJECT

 public:
  explicit StoreItemsSection(QString category, QWidget* parent = nullptr);

  QList<QuickCard*> cards() const { return cards_; }

 private:
  QList<QuickCard*> cards_;
};

// One order line as a bordered card: a grey square where a picture would go, the title, and the
// cost under "Item Cost".
class ItemCard1 : public QWidget {
  Q_OBJECT

 public:
  ItemCard1(QString title, QString cost, QString image, QWidget* parent = nullptr);

  QLabel* titleLabel() const { return title_; }
  QLabel* costLabel() const { return cost_; }
  QString image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* title_;
  QLabel* cost_;
  QString image_;
};
