// The sign-in invitation: "Login" runs the caller's action and "Create Account" opens the sign-up
// pages.

#include "features/home/presentation/widgets/auth_card.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "core/common/widgets/button.h"
#include "core/router/app_router.h"

TEST(AuthCard, LoginRunsTheCallersActionAndCreateAccountOpensSignUp) {
  int logins = 0;
  AuthCard card(AuthCard::kMessage, [&] { ++logins; });
  card.resize(600, 120);
  card.show();
  QTest::mouseClick(card.loginButton(), Qt::LeftButton, {}, card.loginButton()->rect().center());
  EXPECT_EQ(logins, 1);
  EXPECT_EQ(card.message()->text(), "Log in to access amazing benefits");
  // The recorder is connected after the login click, so a navigation caused by that click would
  // not be noted here. The context is declared after the list, so it is destroyed first and the
  // connection ends before the list goes.
  QStringList locations;
  QObject context;
  QObject::connect(&AppRouter::instance(), &AppRouter::locationChanged, &context,
                   [&](const QString& location) { locations << location; });
  QTest::mouseClick(card.createAccountButton(), Qt::LeftButton, {}, card.createAccountButton()->rect().center());
  EXPECT_EQ(locations, QStringList{"/signup"});
  // Still one: opening the sign-up pages must not also run the caller's login action.
  EXPECT_EQ(logins, 1);
}
