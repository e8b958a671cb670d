#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/common/widgets/modal/sheet_surface.h"
#include "features/ranking/presentation/bloc/ranking_bloc.h"

class AppRouter;
class PillTabBar;
class QLabel;
class QListWidget;
class QStackedLayout;
class QVBoxLayout;
class RoundIconButton;
class StatusListView;

// The sheet that picks one of the last 52 weeks; the chosen one shows selected. It stands on its
// own surface along the window's bottom edge, off the scrim.
class WeekPicker : public SheetSurface {
  Q_OBJECT

 public:
  WeekPicker(const QStringList& weeks, const QString& current, QWidget* parent = nullptr);
  QListWidget* list() const { return list_; }

 signals:
  void chosen(const QString& week);

 private:
  QListWidget* list_;
};

// The online leaderboard: seven boards as tabs, an optional week, the ranked members a page at a
// time as the student scrolls, and each member's recent exams in a side sheet.
class LeadersboardPage : public QWidget {
  Q_OBJECT

 public:
  struct Board {
    QString label;
    QString key;  // sent as the view option
  };
  static const QList<Board>& boards();
  static constexpr int kPageSize = 22;

  // `bloc`: the holder to drive (none: the one the view tree provides).
  explicit LeadersboardPage(QWidget* parent = nullptr, std::shared_ptr<RankingBloc> bloc = nullptr);

  PillTabBar* tabs() const { return tabs_; }
  StatusListView* listView() const { return list_; }
  RoundIconButton* calendarButton() const { return calendar_; }
  QLabel* headingLabel() const { return heading_; }
  QLabel* weekLabel() const { return weekLabel_; }
  RoundIconButton* clearWeekButton() const { return clearWeek_; }
  QString currentLabel() const { return label_; }
  QString week() const { return week_; }
  int pageNumber() const { return pageNumber_; }
  // The open week picker, if any.
  WeekPicker* weekPicker() const { return picker_; }

  // What the controls run.
  void openWeekPicker();
  void chooseWeek(const QString& week);
  void clearWeek();
  void refresh();

 private:
  void getRanking(const QString& viewOption, bool refresh = true);
  QString currentKey() const;
  void onTabChanged(int index);
  void render();
  void updateHeading();
  void openHistory(qint64 id, const QString& username, const QString& photo);

  std::shared_ptr<RankingBloc> bloc_;
  PillTabBar* tabs_ = nullptr;
  StatusListView* list_ = nullptr;
  RoundIconButton* calendar_ = nullptr;
  QWidget* headingBox_ = nullptr;
  QLabel* heading_ = nullptr;
  QLabel* weekLabel_ = nullptr;
  RoundIconButton* clearWeek_ = nullptr;
  QPointer<WeekPicker> picker_;
  QList<Ranking> rows_;
  int pageNumber_ = 1;
  QString label_ = QStringLiteral("Challenge");
  QString week_;
};

// One member's card and last ten exams, in a side sheet from a leaderboard row or on its route.
class LeadersboardDetailsPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kShownExams = 10;

  // `id`: the member id as decimal text (a text that is no number asks nothing and shows
  // nothing); `member`: the map with "username" and "photo".
  LeadersboardDetailsPage(QString id, QVariantMap member, QWidget* parent = nullptr,
                          std::shared_ptr<RankingBloc> bloc = nullptr, AppRouter* router = nullptr);

  std::optional<qint64> memberId() const { return memberId_; }
  QWidget* memberRow() const { return memberRow_; }
  QLabel* nameLabel() const { return name_; }
  QLabel* handleLabel() const { return handle_; }
  QLabel* errorLabel() const { return error_; }
  // The exam cards on show.
  QList<QWidget*> examCards() const;
  // What the state view shows: "blank", "loading", "loaded" or "error".
  QString phase() const { return phase_; }

  // Opens the member's profile.
  void openProfile();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void render();
  void show(const QString& phase);

  std::shared_ptr<RankingBloc> bloc_;
  QPointer<AppRouter> router_;
  QString idText_;
  std::optional<qint64> memberId_;
  QStackedLayout* stack_ = nullptr;
  QWidget* blank_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* content_ = nullptr;
  QVBoxLayout* cards_ = nullptr;
  QWidget* memberRow_ = nullptr;
  QLabel* name_ = nullptr;
  QLabel* handle_ = nullptr;
  QLabel* error_ = nullptr;
  QString phase_;
};

// Opens the leaderboard in a side sheet over the view's window.
void showLeadersboardSheet(QWidget* context);

// Registers the leaderboard pages with the router.
void registerRankingPages(AppRouter& router);
