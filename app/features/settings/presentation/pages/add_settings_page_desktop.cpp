/*
 * Builds the settings frame as a title bar, a row of tabs and a stack of pages made on demand.
 * Choosing a tab sends its index through page(), which returns the page kept in pages_ or has
 * build() create it and adds it to the stack. The tab index is the shared key, so kTabs, pages_
 * and the cases of build() must keep the same order.
 */
#include "features/settings/presentation/pages/add_settings_page_desktop.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/di/provider_scope.h"
#include "features/settings/presentation/pages/about.h"
#include "features/settings/presentation/pages/appearance_settings.h"
#include "features/settings/presentation/pages/contact.h"
#include "features/settings/presentation/pages/notification_app_settings.h"
#include "features/settings/presentation/pages/questions_updates.h"
#include "features/test/presentation/bloc/question_bloc.h"

AddSettingsPageDesktop::AddSettingsPageDesktop(QWidget* parent) : QWidget(parent), pages_(kTabs.size(), nullptr) {
  setObjectName(QStringLiteral("AddSettingsPageDesktop"));
  // The updates tab counts questions per topic, so the topics are read afresh.
  read<QuestionBloc>(parent)->add(FetchTopics{});

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("settingsTopBar"));
  bar->setFixedHeight(kTopBarHeight);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(24, 0, 24, 0);
  auto* title = new QLabel(QStringLiteral("Settings"), bar);
  title->setObjectName(QStringLiteral("settingsFrameTitle"));
  barRow->addWidget(title);
  barRow->addStretch(1);
  column->addWidget(bar);

  tabs_ = new PillTabBar(PillTabBar::Shape::underline, this);
  tabs_->setObjectName(QStringLiteral("settingsTabs"));
  for (const QString& label : kTabs) tabs_->addTab(label);
  auto* tabRow = new QHBoxLayout;
  tabRow->setContentsMargins(24, 0, 24, 0);
  tabRow->addWidget(tabs_, 0, Qt::AlignLeft);
  tabRow->addStretch(1);
  column->addLayout(tabRow);

  stack_ = new QStackedWidget(this);
  stack_->setObjectName(QStringLiteral("settingsTabPages"));
  column->addWidget(stack_, 1);
  // Connected once stack_ exists, because page() adds to it and build() uses it as the parent.
  // Pages are switched by widget, not by index: opening tab 3 right after tab 0 puts About at
  // stack position 1.
  connect(tabs_, &PillTabBar::currentChanged, this, [this](int index) { stack_->setCurrentWidget(page(index)); });
  stack_->setCurrentWidget(page(0));

  kitFollowLook(this, [this, title] {
    title->setStyleSheet(
        QStringLiteral("font-size:22px;font-weight:700;color:%1;").arg(kitCss(kitTheme(this).roles.titleInk)));
  });
}

// An index outside the tabs gives null. The slots hold plain pointers; the pages belong to the
// stack.
QWidget* AddSettingsPageDesktop::page(int index) {
  if (index < 0 || index >= int(pages_.size())) return nullptr;
  if (!pages_[index]) {
    pages_[index] = build(index);
    stack_->addWidget(pages_[index]);
  }
  return pages_[index];
}

// Index 4 takes the default, and so would a sixth tab until it gets a case of its own.
QWidget* AddSettingsPageDesktop::build(int index) {
  switch (index) {
    case 0: return new AppearanceSettings(stack_);
    case 1: return new QuestionsUpdates(stack_);
    case 2: return new Contact(stack_);
    case 3: return new About(stack_);
    default: return new NotificationAppSettings(stack_);
  }
}
