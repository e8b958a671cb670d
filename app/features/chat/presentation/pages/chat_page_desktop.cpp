/*
 * Builds the chat hub's pane and keeps its tab bar, page stack, action button and floating compose
 * button in step. Taps on the bar and the constructor's starting tab both go through
 * setCurrentTab, which records the index in currentTab_ and updates the other widgets from it.
 * runAction later reads that index to choose what to open. The tabs, the pages and kActions are
 * matched by position alone, so a new or moved tab has to change in all three, in the range check
 * on the starting tab and in runAction.
 */
#include "features/chat/presentation/pages/chat_page_desktop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/modal/side_sheet.h"
#include "core/state/start_detached.h"
#include "core/utils/text_styles.h"
#include "features/chat/presentation/pages/chat_tab_page.h"
#include "features/chat/presentation/widgets/compose_modal.h"
#include "features/community_questions/presentation/pages/ask_question_tab_page.h"
#include "features/community_questions/presentation/pages/create_question.h"
#include "features/groups/presentation/pages/create_group.h"
#include "features/groups/presentation/pages/group_tab_page.h"

namespace {

// The action button's caption and its fixed width in pixels for one tab.
struct TabAction {
  const char* label;
  int width;
};
constexpr TabAction kActions[] = {{"Start Chat", 160}, {"Start Group", 140}, {"Post Question", 160}};

}  // namespace

ChatPageDesktop::ChatPageDesktop(QString tab, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ChatPageDesktop"));
  const ThemeData& theme = kitTheme(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 0);
  column->setSpacing(12);

  auto* header = new QHBoxLayout;
  auto* title = new QLabel(QStringLiteral("Chat"), this);
  title->setObjectName(QStringLiteral("ChatHubTitle"));
  QFont titleFont = title->font();
  titleFont = enlargedFont(titleFont, 6);
  titleFont.setWeight(QFont::Bold);
  title->setFont(titleFont);
  // Created without a caption; setCurrentTab at the end of the constructor supplies text and
  // width.
  action_ = new KitButton(QString(), KitButton::Kind::secondarySurface, 40, this);
  action_->setObjectName(QStringLiteral("ChatHubAction"));
  connect(action_, &RoundedButton::clicked, this, &ChatPageDesktop::runAction);
  header->addWidget(title);
  header->addStretch(1);
  header->addWidget(action_);
  column->addLayout(header);

  tabs_ = new PillTabBar(PillTabBar::Shape::underline, this);
  tabs_->setObjectName(QStringLiteral("ChatHubTabs"));
  tabs_->addTab(QStringLiteral("Chats"));
  tabs_->addTab(QStringLiteral("Groups"));
  tabs_->addTab(QStringLiteral("Ask Question"));
  column->addWidget(tabs_);

  // Pages are added in the order of the tabs above, since one index selects both.
  pages_ = new QStackedWidget(this);
  chats_ = new ChatTabPage(this);
  pages_->addWidget(chats_);
  pages_->addWidget(new GroupTabPage(pages_));
  pages_->addWidget(new AskQuestionTabPage(pages_));
  column->addWidget(pages_, 1);

  // Left out of the column layout so that it can float over the pages; placeComposeButton
  // positions it by hand.
  compose_ = new QToolButton(this);
  compose_->setObjectName(QStringLiteral("ChatHubCompose"));
  compose_->setIcon(QIcon(kitGlyphPixmap(KitGlyph::pencil, 24, theme.roles.onColour)));
  compose_->setIconSize(QSize(24, 24));
  compose_->setAccessibleName(QStringLiteral("Compose"));
  compose_->setToolTip(QStringLiteral("Compose"));
  compose_->setFixedSize(56, 56);
  compose_->setCursor(Qt::PointingHandCursor);
  QFont composeFont = compose_->font();
  composeFont = enlargedFont(composeFont, 8);
  compose_->setFont(composeFont);
  // A radius of 28 is half the fixed side of 56, which makes the button a circle.
  compose_->setStyleSheet(QStringLiteral("QToolButton { border-radius: 28px; background: %1; color: %2; }")
                              .arg(theme.primary().name(), theme.roles.onColour.name()));
  connect(compose_, &QToolButton::clicked, this, [this] { ComposeModal::open(this); });

  connect(tabs_, &PillTabBar::currentChanged, this, [this](int index) { setCurrentTab(index); });
  bool ok = false;
  const int start = tab.toInt(&ok);
  // Comes last because it uses the widgets built above. "2" selects the third tab, while "3",
  // "-1", "abc" and an empty text fall back to 0. A tabChanged emitted from here comes before a
  // caller can connect to the new object.
  setCurrentTab(ok && start >= 0 && start < 3 ? start : 0);
}

void ChatPageDesktop::setCurrentTab(int tab) {
  // Compared before currentTab_ is overwritten. If moving the bar leads back here through
  // currentChanged, the inner call finds the tab already recorded and emits nothing, so listeners
  // hear of one change once.
  const bool changed = tab != currentTab_;
  currentTab_ = tab;
  // After a tap the bar is already on this tab; the call is for a tab chosen in code.
  if (tabs_->currentIndex() != tab) tabs_->setCurrentIndex(tab);
  pages_->setCurrentIndex(tab);
  action_->setText(QStringLiteral("+  ") + QString::fromLatin1(kActions[tab].label));
  action_->setFixedWidth(kActions[tab].width);
  compose_->setVisible(tab == 0);
  placeComposeButton();
  if (changed) emit tabChanged(tab);
}

// Goes by currentTab_, so the action matches the caption set with it. On the first tab it opens
// the same modal as the round button.
void ChatPageDesktop::runAction() {
  switch (currentTab_) {
    case 0: ComposeModal::open(this); break;
    case 1: groups::CreateGroup::open(this); break;
    default: questions::CreateQuestion::open(this, QStringLiteral("0")); break;
  }
}

void ChatPageDesktop::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // No layout moves the button, so it has to be placed again whenever the pane's size changes.
  placeComposeButton();
}

void ChatPageDesktop::placeComposeButton() {
  // Keeps 24 pixels free on the right and 12 below: in a pane of 400 by 800 the 56-pixel button
  // goes to x 320, y 732.
  compose_->move(width() - 24 - compose_->width(), height() - 12 - compose_->height());
  // Puts the button above its sibling widgets, as the page stack fills the same area and could
  // cover it.
  compose_->raise();
}
