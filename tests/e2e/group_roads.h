#pragma once

// What the roads through the groups share: the demo service with the chat, group and filter-list
// routes and the member's account, the group cards as a student finds them by title, and the wait
// for pictures before a screenshot.

#include <QCoreApplication>
#include <QLabel>
#include <QList>
#include <QString>
#include <QTest>
#include <QWidget>

#include "e2e_support.h"
#include "fake_service/demo_chat_routes.h"
#include "fake_service/demo_group_routes.h"
#include "fake_service/member_account_routes.h"
#include "fake_service/news_routes.h"
#include "support/planted_text.h"

namespace group_roads {

// The group cards on show inside `root`.
inline QList<QWidget*> cardsIn(QWidget* root) {
  QList<QWidget*> cards;
  if (!root) return cards;
  for (QWidget* card : root->findChildren<QWidget*>(QStringLiteral("GroupCard")))
    if (card->isVisible()) cards.append(card);
  return cards;
}

// The title a card shows in full (its label may be elided).
inline QString titleOf(QWidget* card) {
  auto* title = card->findChild<QLabel*>(QStringLiteral("GroupCardTitle"));
  return title ? planted::readToolTip(title->toolTip()) : QString();
}

// The group card on show inside `root` with that title.
inline QWidget* cardTitled(QWidget* root, const QString& title) {
  for (QWidget* card : cardsIn(root))
    if (titleOf(card) == title) return card;
  return nullptr;
}

// The window at the design size with the pictures on show come in (or failed), before a screenshot.
inline void settle(QWidget* window) {
  e2e::atDesignSize(window);
  ASSERT_TRUE(QTest::qWaitFor([window] { return picturesLoaded(window); }, e2e::kWait)) << "a picture never came in";
}

// The demo service with the groups' routes; the file dialogs are Qt's own, so a test can answer them.
class GroupsRoad : public e2e::DemoServiceTest {
 protected:
  void SetUp() override {
    DemoServiceTest::SetUp();
    if (HasFatalFailure()) return;
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    member_account_routes::install(service_);
  }

  DemoChatRoutes chat_{service_};
  DemoGroupRoutes groups_{service_};
  NewsRoutes news_{service_};
};

}  // namespace group_roads
