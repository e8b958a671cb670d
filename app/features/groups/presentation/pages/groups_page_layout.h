#pragma once

#include <QWidget>

class GroupsDesktop;
class PaneHint;

// The groups layout: the directory in a 398-wide left column with a thin rule at its right, and
// the route's page (the open group) filling the rest. The directory's own route has no page
// there: the pane then says what to do.
class GroupsPageLayout : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kLeftWidth = 398;

  // Whether the route's pane is empty and the layout puts its hint there.
  enum class RightPane { routePage, hint };

  explicit GroupsPageLayout(QWidget* child, QWidget* parent = nullptr, RightPane pane = RightPane::routePage);

  GroupsDesktop* directory() const { return directory_; }
  QWidget* child() const { return child_; }
  // Null when the route's pane has a page of its own.
  PaneHint* hint() const { return hint_; }

 private:
  GroupsDesktop* directory_;
  QWidget* child_;
  PaneHint* hint_ = nullptr;
};
