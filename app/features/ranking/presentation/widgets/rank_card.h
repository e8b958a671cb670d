#pragma once

#include <QString>
#include <QWidget>
#include <QtGlobal>

#include "core/common/widgets/furniture/kit_glyph.h"
#include "features/ranking/domain/entities/ranking.h"

class QLabel;
class QPushButton;

// A member's round picture: the photo from the service's member storage, or the painted default
// picture when there is none or it cannot be loaded.
class MemberAvatar : public QWidget {
  Q_OBJECT

 public:
  MemberAvatar(const QString& photo, int side, QWidget* parent = nullptr);

  // The photo's address; empty for the default picture.
  QString address() const { return address_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString address_;
};

// A small pill: an icon, the label in small grey type, and the value in bold.
class Tab2Icon : public QWidget {
  Q_OBJECT

 public:
  Tab2Icon(KitGlyph icon, const QString& label, const QString& value, QWidget* parent = nullptr);

  QString label() const;
  QString value() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* label_;
  QLabel* value_;
};

// The painted place badge: gold, silver and bronze medals for the first three places, a
// numbered grey circle after them.
class RankBadge : public QWidget {
  Q_OBJECT

 public:
  explicit RankBadge(int position, QWidget* parent = nullptr);
  int position() const { return position_; }
  QSize sizeHint() const override { return {38, 38}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int position_;
};

// One leaderboard row: the place badge and look, the member's picture and name, the JAMB score
// (not on WAEC and NECO rows), points, best score and time advantage, and "View History".
class RankCard : public QWidget {
  Q_OBJECT

 public:
  enum class Look { gold, silver, bronze, plain };
  static constexpr int kHeight = 156;

  RankCard(const Ranking& row, int position, QWidget* parent = nullptr);

  static Look lookOf(int position);
  // "12.0 from 3 CBT".
  static QString pointsText(double points, qint64 examCount);
  // The JAMB score as a share of 400 ("63%" for 250); an empty or non-numeric score reads as 0.
  static QString bestScoreText(const QString& jambScore);

  Look look() const { return look_; }
  const Ranking& row() const { return row_; }
  QLabel* nameLabel() const { return name_; }
  QWidget* jambScoreColumn() const { return jambColumn_; }
  QPushButton* historyButton() const { return history_; }

 signals:
  // "View History" was pressed.
  void historyRequested(qint64 id, const QString& username, const QString& photo);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Ranking row_;
  int position_;
  Look look_;
  QLabel* name_ = nullptr;
  QWidget* jambColumn_ = nullptr;
  QPushButton* history_ = nullptr;
};
