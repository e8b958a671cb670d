// The member's orders, reminders and bought materials in the whole application against the demo
// service: the demo member opens the order history in the More frame, deletes an unpaid order,
// opens a paid one's details in the side sheet, then the reminders page and the downloaded
// materials. Each page is saved. On a computer in another language, an order's date is English.

#include <gtest/gtest.h>

#include <windows.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include "core/router/app_router.h"
#include "e2e_support.h"
#include "fake_service/member_account_routes.h"
#include "fake_service/store_routes.h"
#include "program_once.h"
#include "runner.h"
#include "support/planted_text.h"

namespace account_lists_e2e_test {

using namespace e2e;

QList<QWidget*> shownCards(QWidget* window, const char* name) {
  QList<QWidget*> cards;
  for (QWidget* card : window->findChildren<QWidget*>(QLatin1String(name)))
    if (card->isVisible()) cards << card;
  return cards;
}

QWidget* orderCardWith(QWidget* window, const QString& title) {
  for (QWidget* card : shownCards(window, "OrderCard")) {
    auto* label = card->findChild<QLabel*>(QStringLiteral("OrderCardTitle"));
    if (label && planted::readToolTip(label->toolTip()) == title) return card;
  }
  return nullptr;
}

bool within(QWidget* widget, const char* className) {
  for (QWidget* w = widget; w; w = w->parentWidget())
    if (qstrcmp(w->metaObject()->className(), className) == 0) return true;
  return false;
}

// The order's details, the page itself or what stands in for it, on show.
bool detailsShown(QWidget* window) {
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (!widget->isVisible()) continue;
    if (qstrcmp(widget->metaObject()->className(), "OrderHistoryDetails") == 0) return true;
    if (widget->property("pageClass").toString() == QStringLiteral("OrderHistoryDetails")) return true;
  }
  return false;
}

QString snackText(QWidget* window) {
  QWidget* snack = shown(window, QStringLiteral("snackBar"));
  QLabel* text = snack ? labelWith(snack, [](const QString& t) { return !t.isEmpty(); }) : nullptr;
  return text ? text->text() : QString();
}

class AccountLists : public DemoServiceTest {
 protected:
  void SetUp() override {
    DemoServiceTest::SetUp();
    if (HasFatalFailure()) return;
    member_account_routes::install(service_);
  }
  StoreRoutes store_{service_};
};

TEST_F(AccountLists, TheDemoMemberDeletesAnOrderOpensOneAndVisitsRemindersAndMaterials) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  runAsMember([&](QWidget* window, AppRouter* router) {
    router->pushNamed(QStringLiteral("account-order-history"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownCards(window, "OrderCard").size() == 3; }, kWait));
    EXPECT_TRUE(within(shownCards(window, "OrderCard").front(), "MorePageDesktop"));
    atDesignSize(window);
    screenshot(window, QStringLiteral("order-history-e2e.png"));

    // The three-item unpaid order goes through the bin and the confirmation.
    const QString lessons = QStringLiteral("Video lessons: a month of SSCE Mathematics");
    QWidget* card = orderCardWith(window, lessons);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(clickWhenShown(card, QStringLiteral("OrderCardDelete")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("deleteOrderConfirm")) != nullptr; }, kWait));
    ASSERT_TRUE(clickWhenShown(shown(window, QStringLiteral("deleteOrderConfirm")), QStringLiteral("confirmButton")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return snackText(window) == QStringLiteral("Your order was successfully deleted!"); }, kWait));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shownCards(window, "OrderCard").size() == 2 && !orderCardWith(window, lessons); }, kWait));

    // A tap on the paid order opens its details in the side sheet.
    QWidget* paid = orderCardWith(window, QStringLiteral("JAMB Mathematics booklet"));
    ASSERT_NE(paid, nullptr);
    QTest::mouseClick(paid, Qt::LeftButton, {}, QPoint(paid->width() / 2, 8));
    ASSERT_TRUE(QTest::qWaitFor([&] { return detailsShown(window); }, kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("order-history-e2e-details.png"));
    // A tap on the dimmed page beside the sheet closes it.
    QWidget* layer = nullptr;
    for (QWidget* widget : window->findChildren<QWidget*>())
      if (widget->isVisible() && qstrcmp(widget->metaObject()->className(), "OverlaySheet") == 0) layer = widget;
    ASSERT_NE(layer, nullptr);
    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(20, layer->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detailsShown(window); }, kWait));

    router->pushNamed(QStringLiteral("account-reminders"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownCards(window, "eventCard").size() == 2; }, kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("reminders-e2e.png"));

    router->pushNamed(QStringLiteral("member-materials"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return labelWith(window, [](const QString& t) { return t == QStringLiteral("JAMB Physics notes"); }); },
        kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("member-materials-e2e.png"));
  });
}

// A computer set to another language: the program's own start makes dates English, as the
// service's pattern and the other pages' dates are. The computer's language is set before the
// program starts, so only the start itself can put English in its place.
TEST_F(AccountLists, OnAComputerInAnotherLanguageAnOrdersDateShowsInEnglish) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  runAsMember([&](QWidget* window, AppRouter* router) {
    router->pushNamed(QStringLiteral("account-order-history"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return orderCardWith(window, QStringLiteral("JAMB Mathematics booklet")); }, kWait));
    QWidget* paid = orderCardWith(window, QStringLiteral("JAMB Mathematics booklet"));
    QTest::mouseClick(paid, Qt::LeftButton, {}, QPoint(paid->width() / 2, 8));
    QLabel* ordered = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          ordered = window->findChild<QLabel*>(QStringLiteral("orderFact:Ordered"));
          return ordered && ordered->isVisible() && !ordered->text().isEmpty();
        },
        kWait));
    static const QRegularExpression english(
        QStringLiteral("^\\d\\d (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \\d{4} \\d\\d:\\d\\d$"));
    EXPECT_TRUE(english.match(ordered->text()).hasMatch()) << ordered->text().toStdString();
  });
}

}  // namespace account_lists_e2e_test
