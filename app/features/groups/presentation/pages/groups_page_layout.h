#pragma once

#include <QWidget>

class GroupsDesktop;

// The groups layout: the directory in a 398-wide left column with a thin rule at its right, and
// the route's page (nothing, or the open group) filling the rest.
class GroupsPageLayout : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kLeftWidth = 398;

  explicit GroupsPageLayout(QWidget* child, QWidget* parent = nullptr);

  GroupsDesktop* directory() const { return directory_; }
  QWidget* child() const { return child_; }

 private:
  GroupsDesktop* directory_;
  QWidget* child_;
};
