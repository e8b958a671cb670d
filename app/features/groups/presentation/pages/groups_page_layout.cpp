#include "features/groups/presentation/pages/groups_page_layout.h"

#include <QFrame>
#include <QHBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "features/groups/presentation/pages/groups_desktop.h"

GroupsPageLayout::GroupsPageLayout(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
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
  rule->setAutoFillBackground(true);
  kitFollowLook(rule, [rule] {
    QPalette palette = rule->palette();
    palette.setColor(QPalette::Window, kitTheme(rule).dividerColor);
    rule->setPalette(palette);
  });
  row->addWidget(rule);
  child_->setParent(this);
  row->addWidget(child_, 1);
}
