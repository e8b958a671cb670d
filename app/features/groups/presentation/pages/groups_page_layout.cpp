/*
 * Puts the group directory and the route's page side by side, with a rule between them. The
 * directory has a fixed width, so the page takes up all the change when the window is resized.
 */
#include "features/groups/presentation/pages/groups_page_layout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/pane_hint.h"
#include "features/groups/presentation/pages/groups_desktop.h"

GroupsPageLayout::GroupsPageLayout(QWidget* child, QWidget* parent, RightPane pane) : QWidget(parent), child_(child) {
  setObjectName(QStringLiteral("GroupsPageLayout"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  directory_ = new GroupsDesktop(this);
  directory_->setFixedWidth(kLeftWidth);
  row->addWidget(directory_);
  auto* rule = new QFrame(this);
  rule->setObjectName(QStringLiteral("GroupsPageRule"));
  rule->setFixedWidth(1);
  // A plain child widget does not paint its palette's Window colour by itself; without this the
  // rule would not show.
  rule->setAutoFillBackground(true);
  kitFollowLook(rule, [rule] {
    QPalette palette = rule->palette();
    palette.setColor(QPalette::Window, kitTheme(rule).dividerColor);
    rule->setPalette(palette);
  });
  row->addWidget(rule);
  // The layout becomes the page's parent and so its owner; `child` must not be null.
  child_->setParent(this);
  row->addWidget(child_, 1);
  if (pane == RightPane::hint) {
    hint_ = new PaneHint(KitGlyph::speechBubbles, QStringLiteral("Select a group"),
                         QStringLiteral("Choose a group from the list on the left to open it here, or start "
                                        "your own with Create Group."),
                         child_);
    // A widget holds one layout at a time, so the hint choice is for a page that has none of its
    // own.
    auto* fill = new QVBoxLayout(child_);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(hint_);
  }
}
