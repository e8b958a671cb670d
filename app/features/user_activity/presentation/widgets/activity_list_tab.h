#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "features/user_activity/domain/entities/activity_item.h"
#include "features/user_activity/presentation/widgets/activity_card_parts.h"

class AppDataCubit;
class QVBoxLayout;
class UserActivityBloc;

// One tab of the member activities page: one member's entries of one kind, asked for each time
// the tab is created, shown as the spinner, the failure, "No activities found" or one card per
// entry of the tab's own class.
class ActivityListTab : public QWidget {
  Q_OBJECT

 public:
  // In the order of the page's tabs.
  enum class Kind { comments, news, questions, exams, adverts };
  struct Row {
    Kind kind;
    const char* label;
    qint64 ActivityStat::*count;
    const char* type;  // the service's type word
    const char* name;  // the tab's own class name, its object name
  };
  static const QList<Row>& rows();

  ActivityListTab(Kind kind, qint64 memberId, std::shared_ptr<UserActivityBloc> activity,
                  std::shared_ptr<AppDataCubit> appData, QWidget* parent = nullptr);

  Kind kind() const { return kind_; }
  enum class Showing { loading, failure, empty, entries };
  Showing showing() const { return showing_; }
  // The cards on show, in order.
  QList<QWidget*> cards() const;
  // The failure or empty text on show; empty otherwise.
  QString message() const;

 private:
  void render();
  QWidget* cardFor(const ActivityItemPtr& item, const ActivityAuthor& author, QWidget* parent);

  Kind kind_;
  qint64 memberId_;
  QString type_;
  std::shared_ptr<UserActivityBloc> activity_;
  std::shared_ptr<AppDataCubit> appData_;
  Showing showing_ = Showing::loading;
  QVBoxLayout* column_;
  QPointer<QWidget> content_;
  // What is on show, so that a change elsewhere in the shared holders builds nothing again.
  struct Shown {
    bool loading = false;
    QString error;
    ActivityList activities;
    QString image, name, username;
    bool operator==(const Shown&) const = default;
  };
  std::optional<Shown> shown_;
};
