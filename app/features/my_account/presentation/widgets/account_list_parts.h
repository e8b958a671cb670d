#pragma once

// Small pieces the member's own lists share: the bordered card, the delete confirmation, the
// centred spinner of a list still loading and the area that shows one of a list page's states.

#include <QStackedWidget>
#include <QString>
#include <functional>

#include "core/utils/enums.h"

class NoInternetPage;
class ProgressRing;
class QScrollArea;
class QWidget;

// Paints `card` as the lists' rounded card (radius 12) on the look's card colour with its outline.
void paintAccountCard(QWidget* card);

// Asks in the bottom sheet ("Yes, delete", the badge shown) before running `onDelete`; the sheet
// closes either way. `onDelete` must not depend on `context` living: the page owns the deletion.
void confirmAccountDelete(QWidget* context, const QString& message, const QString& objectName,
                          std::function<void()> onDelete);

// A view holding only a small ring in its middle, in the brand red; `ring` receives the ring.
QWidget* centredSpinner(QWidget* parent, ProgressRing** ring);

// A member's list page's views, one shown at a time: a centred spinner until the holder first
// answers, the offline page on any failure (its "Try Again" runs `retry`), the page's own empty
// view and its list in a frameless scroll area. The views are named `name` followed by
// "Spinner", "Offline", "Empty", "Scroll" and "List"; the page fills the empty view and the list.
class AccountListArea : public QStackedWidget {
 public:
  AccountListArea(const QString& name, std::function<void()> retry, QWidget* parent);

  QWidget* emptyView() const { return empty_; }
  QScrollArea* scroll() const { return scroll_; }
  QWidget* list() const { return list_; }
  NoInternetPage* offline() const { return offline_; }

  // Shows the spinner before the holder's first answer and the offline page after a failure, and
  // says so; false for a list that came, which the page shows with showEmpty or showList.
  bool showStatus(Status status);
  void showEmpty();
  void showList();

  bool showsSpinner() const;
  bool showsOffline() const;
  bool showsEmpty() const;
  bool showsList() const;

 private:
  QWidget* spinner_;
  NoInternetPage* offline_;
  QWidget* empty_;
  QScrollArea* scroll_;
  QWidget* list_;
};
