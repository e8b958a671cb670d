#pragma once

// The sections both home pages share: the greeting, the section headers, the simulator
// shortcuts, the quick-link grid, the news section and the events list.

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "core/common/entities/quick_card_model.h"
#include "core/di/provider_scope.h"
#include "features/news/domain/entities/news.h"

class AppCustomizationCubit;
class AuthBloc;
class EventBloc;
class NewsBloc;
class QGraphicsOpacityEffect;
class QVBoxLayout;
class QuickLinkCubit;

// The holder the scope above `view` provides, or none where no scope provides it (tests that
// build a page over a few holders only).
template <class T>
std::shared_ptr<T> homeProvided(const QWidget* view) {
  try {
    return read<T>(view);
  } catch (const std::logic_error&) {
    return nullptr;
  }
}

// Pushes a named route; a name the router does not know is logged, not thrown at the view.
void pushHomeRoute(QWidget* context, const QString& name, const QVariantMap& params = {});

// The greeting's text: a space, then "Hello" for a guest, or "Hello, " + the capitalised name + " "
// for a member; a member without a name is greeted as a guest is.
QString homeGreeting(bool signedIn, const QString& name);

// The section titles come in two looks: the feed sections' (a large title, "View All" as a text
// button) and the side sections' ("News", "Upcoming Event": a bold title, a bold brand-red "View All").
class HomeSectionHeader : public QWidget {
  Q_OBJECT

 public:
  enum class Look { feed, side };

  // `actionLabel` empty: no action. `action` runs on a tap of the action.
  HomeSectionHeader(QString title, Look look, QString actionLabel, std::function<void()> action,
                    QWidget* parent = nullptr);

  QLabel* titleLabel() const { return title_; }
  // The action's control (a "View All" or "Edit"), or null.
  QWidget* actionButton() const { return action_; }

 private:
  QLabel* title_ = nullptr;
  QWidget* action_ = nullptr;
};

// The selected simulator shortcuts as `SimulatorCard`s: side by side (desktop) or one under
// another (narrow). A shortcut whose simulator is switched off takes no room.
class SimulatorShortcuts : public QWidget {
  Q_OBJECT

 public:
  enum class Arrangement { row, column };
  // The narrowest a card side by side may get.
  static constexpr int kRowCardMinimumWidth = 240;

  SimulatorShortcuts(Arrangement arrangement, QWidget* parent);
  // The cards on show, in order.
  QList<QWidget*> cards() const;

 private:
  void rebuild();

  Arrangement arrangement_;
  std::shared_ptr<QuickLinkCubit> links_;
  std::shared_ptr<AppCustomizationCubit> customization_;
  QWidget* body_ = nullptr;
  // What the cards on show were built from: the shortcuts' ids and the features switched off.
  std::optional<std::pair<QList<int>, std::optional<QList<int>>>> shown_;
};

// One tile of the quick-link grid: the card of the quick link, or `EmptySlot` (or nothing) where
// its feature is off; dimmed for a guest when the link needs a member. A tap runs the grid's action.
class QuickLinkTile : public QWidget {
  Q_OBJECT

 public:
  QuickLinkTile(const QuickCardModel& card, bool switchedOff, bool dimmed, bool emptySlot, QWidget* parent);

  const QuickCardModel& card() const { return card_; }
  bool isSwitchedOff() const { return switchedOff_; }
  // 0.4 for a dimmed tile, else 1.
  qreal tileOpacity() const;

 signals:
  void tapped();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QuickCardModel card_;
  // The card or the empty slot; null for the empty space.
  QWidget* face_ = nullptr;
  bool switchedOff_;
  QGraphicsOpacityEffect* dim_ = nullptr;
};

// The selected quick links in stored order, 10 apart both ways, not scrollable.
// desktop: 4 columns, 175 high, tiles as wide as high times (window width / 1280);
// desktopPlain: the same columns and ratio, as high as its rows, an empty space where a feature is
// off; narrow: above 600 wide 4 columns at 1.3 and 150 high, else 2 square columns 360 high.
class QuickLinkGrid : public QWidget {
  Q_OBJECT

 public:
  enum class Variant { desktop, desktopPlain, narrow };
  static constexpr int kSpacing = 10;
  static constexpr int kDesktopHeight = 175;

  // `onTap` runs with the tapped tile's quick card.
  QuickLinkGrid(Variant variant, std::function<void(const QuickCardModel&)> onTap, QWidget* parent);

  QList<QuickLinkTile*> tiles() const { return tiles_; }
  int columns() const;
  // The tile size for the current window.
  QSize tileSize() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuild();
  void place();
  int windowWidth() const;

  Variant variant_;
  std::function<void(const QuickCardModel&)> onTap_;
  std::shared_ptr<QuickLinkCubit> links_;
  std::shared_ptr<AppCustomizationCubit> customization_;
  std::shared_ptr<AuthBloc> auth_;
  QList<QuickLinkTile*> tiles_;
  QPointer<QWidget> watchedWindow_;
  // What the tiles on show were built from: the links' ids, the features switched off, a guest.
  std::optional<std::tuple<QList<int>, std::optional<QList<int>>, bool>> shown_;
};

// The latest news: "News" with "View All", then by the news holder's state a spinner, the posts,
// the error view or nothing. The details states leave it as it is.
class HomeNewsSection : public QWidget {
  Q_OBJECT

 public:
  // The posts the home asks for, and the most it shows: the list is shared with the news pages,
  // which page it on, and a reply may ignore the limit.
  static constexpr int kPosts = 6;

  explicit HomeNewsSection(QWidget* parent);
  // The news cards on show.
  QList<QWidget*> cards() const;

 private:
  void render();

  std::shared_ptr<NewsBloc> bloc_;
  QVBoxLayout* body_ = nullptr;
  // The posts the cards on show were built from; none while something else shows.
  std::optional<QList<News>> shownPosts_;
};

// The upcoming events: sideways, 120 high, the cards side by side; or upright, 350 high, 12 under
// each card. By the events holder's state: the cards, the error view or nothing; the reminder
// states leave it as it is.
class HomeEventsList : public QWidget {
  Q_OBJECT

 public:
  enum class Form { horizontal, vertical };
  static constexpr int kHorizontalHeight = 120;
  static constexpr int kVerticalHeight = 350;

  HomeEventsList(Form form, QWidget* parent);
  Form form() const { return form_; }
  QList<QWidget*> cards() const;

 private:
  void render();

  Form form_;
  std::shared_ptr<EventBloc> bloc_;
  QVBoxLayout* body_ = nullptr;
};

// The error view of the news and events lists: the offline page with `retry` for a network
// failure, else an empty space 50 high.
QWidget* homeListErrorView(const QString& message, std::function<void()> retry, QWidget* parent);

// Opens the sign-in sheet over the window of `context`.
void openHomeSignIn(QWidget* context);

// Opens an update sheet with `version` over the window of `context`; its close action pops it.
void openUpdateSheet(QWidget* context, const QString& version);

// Sends a member who has just signed in without a username to choose one, on the next turn
// (going away replaces `page`, which must not happen under the holder's own handler).
void askForUsernameAfterSignIn(QWidget* page, const AuthBloc& auth);

// Clears a layout, deleting its widgets later.
void clearHomeLayout(QLayout* layout);
