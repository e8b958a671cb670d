#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include <QLabel>

#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/rounded_button.h"
#include "features/events/domain/entities/event.h"
#include "features/events/presentation/widgets/event_widgets.h"

class EventBloc;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

// One event: the back button and "Set Reminder", the date chip, the title and description of its
// news post, the promotion slider and "View Discussion" with the comment count. It shows the
// event selected in the app-wide EventBloc (a spinner until there is a list state); the slug of
// its address only serves to fetch the comment count while the page is open.
class EventDetailsPage : public QWidget {
  Q_OBJECT

 public:
  // `bloc` null: the one the view tree provides.
  explicit EventDetailsPage(QString slug, QWidget* parent = nullptr, std::shared_ptr<EventBloc> bloc = nullptr);

  QString slug() const { return slug_; }
  qint64 commentCount() const { return commentCount_; }
  // The event on display; none while the holder has no list state or selects none.
  std::optional<Event> event() const { return shown_; }
  // Null while the spinner shows.
  QWidget* detailsArea() const { return area_; }
  EventDateChip* dateChip() const { return chip_; }
  QLabel* titleLabel() const { return title_; }
  HtmlData* body() const { return body_; }
  RoundedButton* reminderButton() const { return reminder_; }
  RoundedButton* discussionButton() const { return discussion_; }
  QLabel* commentBadge() const { return badge_; }
  QScrollArea* scrollArea() const { return scroll_; }

  void openDiscussion();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCoro::Task<> loadCommentCount();
  void render();
  void placeLayers();

  QString slug_;
  std::shared_ptr<EventBloc> bloc_;
  qint64 commentCount_ = 0;
  std::optional<Event> shown_;
  QWidget* top_;
  QHBoxLayout* topRow_;
  QScrollArea* scroll_;
  QVBoxLayout* content_;
  QPointer<QWidget> area_;
  QPointer<QWidget> spinner_;
  QPointer<EventDateChip> chip_;
  QPointer<QLabel> title_;
  QPointer<HtmlData> body_;
  QPointer<RoundedButton> reminder_;
  RoundedButton* discussion_;
  QLabel* badge_;
};
