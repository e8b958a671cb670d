#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class ActivityListCard;
class QFrame;
class QLabel;
class UserActivityBloc;
struct ActivityStat;

// The member's activity counters as six tiles that open the member's activities page. Asks for
// the counters each time it is made, and shows only this member's (0 until they arrive).
class ActivitiesTab : public QWidget {
  Q_OBJECT

 public:
  ActivitiesTab(QString id, std::shared_ptr<UserActivityBloc> activity, QWidget* parent = nullptr);

  // One tile's label, the counter it shows, and the "tab" and "type" of the page it opens.
  struct Tile {
    const char* label;
    qint64 ActivityStat::*count;
    const char* tab;
    const char* type;
  };
  static const QList<Tile>& tiles();

  QList<ActivityListCard*> cards() const { return cards_; }

 private:
  void render();
  void restyle();
  void open(const Tile& tile);

  QString id_;
  std::optional<qint64> memberId_;
  std::shared_ptr<UserActivityBloc> activity_;
  QFrame* box_ = nullptr;
  QLabel* heading_ = nullptr;
  QList<ActivityListCard*> cards_;
};
