#include "core/common/paging/end_of_list_watcher.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

EndOfListWatcher::EndOfListWatcher(QAbstractScrollArea* view) : QObject(view), bar_(view->verticalScrollBar()) {
  lastMaximum_ = bar_->maximum();
  connect(bar_, &QScrollBar::valueChanged, this, &EndOfListWatcher::check);
  connect(bar_, &QScrollBar::rangeChanged, this, &EndOfListWatcher::onRangeChanged);
}

void EndOfListWatcher::onRangeChanged(int, int maximum) {
  // A longer list has a new end to reach; a shorter one (a refresh) arms again once it grows.
  if (maximum > lastMaximum_) fired_ = false;
  lastMaximum_ = maximum;
  check();
}

void EndOfListWatcher::check() {
  if (!bar_ || fired_) return;
  if (bar_->maximum() <= bar_->minimum()) return;  // nothing to scroll
  if (bar_->value() != bar_->maximum()) return;
  fired_ = true;
  emit reachedEnd();
}
