// Texts from the service reach no label, button or tooltip whole: with every text of the service's
// replies swollen to 250 KB (each field of every object, and of the first few records of each list
// while the reply stays inside its bound), a member opens each page that shows lists from the service (the home, the
// materials, the news, the events, the groups, the chat, the leaderboard, a discussion and the store) and each page a
// list opens (a news post, an event, a group with its about, members and gallery, a conversation, a product, a
// material, a member's history, the school questions, an order, a member's profile, a comment's replies, the news
// categories, a group's conversation, the cart and the payment after it), and once the page has what it asked
// for, no widget of the window holds a text past the kit's bound: names and titles are cut to it, bodies show their
// start with "Read more". Nor was one given such a text on the way and cut after: every text a label, button or
// tooltip is given while the page opens is noted (texts_set_probe.h).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "core/common/widgets/furniture/long_text.h"
#include "core/router/app_router.h"
#include "e2e_support.h"
#include "fake_service/comment_routes.h"
#include "fake_service/demo_chat_routes.h"
#include "fake_service/demo_group_routes.h"
#include "fake_service/demo_question_routes.h"
#include "fake_service/event_routes.h"
#include "fake_service/home_feed_routes.h"
#include "fake_service/member_account_routes.h"
#include "fake_service/member_profile_routes.h"
#include "fake_service/news_routes.h"
#include "fake_service/ranking_routes.h"
#include "fake_service/store_routes.h"
#include "program_once.h"
#include "student_clicks.h"
#include "support/planted_text.h"
#include "texts_set_probe.h"

namespace service_texts_e2e_test {

using namespace e2e;

// As long as the service's longest record text.
constexpr std::size_t kSwollen = 250 * 1024;
// The kit's bound, with room for a place's own words around a name ("@", "Posted by ", "…").
constexpr qsizetype kBound = std::max(kShortTextCut, kLongTextCut) + 64;

QString placeOf(QObject* object) {
  QStringList path;
  for (QObject* at = object; at; at = at->parent())
    if (!at->objectName().isEmpty()) path.prepend(at->objectName());
  return path.join(QLatin1Char('/'));
}

// Each widget of the window whose text or tooltip runs past the bound, with where it sits.
QStringList textsPastTheBound(QWidget* window) {
  QStringList found;
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* widget : widgets) {
    QString text;
    if (auto* label = qobject_cast<QLabel*>(widget))
      text = planted::shownText(label);
    else if (const QVariant property = widget->property("text"); property.typeId() == QMetaType::QString)
      text = property.toString();
    const QString tip = planted::shownToolTip(widget->toolTip());
    if (text.size() <= kBound && tip.size() <= kBound) continue;
    found << QStringLiteral("%1 at %2: text %3, tooltip %4 characters")
                 .arg(QString::fromLatin1(widget->metaObject()->className()), placeOf(widget))
                 .arg(text.size())
                 .arg(tip.size());
  }
  return found;
}

// A tap on a widget of the page (a material's card, a member's row, a button by its label), and
// the widget that shows what it opened has its texts.
struct Tap {
  QString control;
  QString label;
  QString opened;
  // Instead of a tap, the member goes there (the cart, as from the top bar of another page).
  QString go = {};
};

struct Place {
  const char* name;
  // Where the member goes, and a widget that shows the page has its replies.
  QString location;
  QString ready;
  // A page opened from a list (a post, an event, a group, a conversation, a product): its ready
  // widget may sit in a side sheet or the shell's pane rather than in the router's page.
  bool detail = false;
  // What the member then taps, in turn.
  std::vector<Tap> taps = {};
};

void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }

class ServiceTexts : public DemoServiceTest, public ::testing::WithParamInterface<Place> {
 protected:
  void SetUp() override {
    DemoServiceTest::SetUp();
    if (HasFatalFailure()) return;
    home_feed_routes::install(service_);
    member_account_routes::install(service_);
    // After the demo routes, so that these answer every member's profile.
    profiles_.emplace(service_, kDemoData);
  }

  NewsRoutes news_{service_};
  EventRoutes events_{service_};
  CommentRoutes comments_{service_};
  DemoChatRoutes chat_{service_};
  DemoGroupRoutes groups_{service_};
  RankingRoutes ranking_{service_};
  StoreRoutes store_{service_};
  DemoQuestionRoutes questions_{service_};
  std::optional<MemberProfileRoutes> profiles_;
};

// A page's first replies are megabytes each here (a debug build decodes 16 MB of swollen texts per
// list): on two busy cores they take longer than any real page, so the bound for the page to show
// is longer than the home's.
constexpr int kSwollenPageWait = 2 * kLongWait;

TEST_P(ServiceTexts, NoWidgetHoldsAServiceTextPastTheKitsBound) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const Place& place = GetParam();
  storeDemoMemberSession();
  if (HasFatalFailure()) return;
  // Every reply's texts swollen from the start.
  service_.inflateTexts(kSwollen);
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    atDesignSize(window);
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    // The home takes in replies of megabytes: the longer bound, which only a failure reaches.
    ASSERT_TRUE(settled(window, kLongWait));
    // What the home page was given on the way in is the home's own case.
    TextsSetProbe given(kBound);
    // The page opened anew asks for its own replies (the news page shows the list the home loaded).
    const QWidget* before = router->currentPage();
    router->push(place.location);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QWidget* page = router->currentPage();
          return router->currentLocation() == place.location && page && page != before &&
                 shown(place.detail ? window : page, place.ready) != nullptr;
        },
        kSwollenPageWait))
        << "the page at " << place.location.toStdString() << " showed no " << place.ready.toStdString();
    for (const Tap& tap : place.taps) {
      ASSERT_TRUE(settled(window, kLongWait));
      if (!tap.go.isEmpty()) {
        router->push(tap.go);
      } else if (tap.label.isEmpty()) {
        QWidget* control = shown(window, tap.control);
        ASSERT_NE(control, nullptr) << "no " << tap.control.toStdString() << " to tap";
        // Inside a card's corner, clear of its buttons; a small control at its centre.
        QTest::mouseClick(control, Qt::LeftButton, {},
                          QPoint(std::min(24, control->width() / 2), std::min(24, control->height() / 2)));
      } else {
        // A control the page enables once it has what it acts on (the product, for "Add to Cart").
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
              QWidget* control = student_clicks::textShown(shown(window, tap.control), tap.label);
              return control && control->isEnabled();
            },
            kLongWait))
            << tap.label.toStdString() << " in " << tap.control.toStdString() << " is not there to tap";
        ASSERT_TRUE(student_clicks::clickText(shown(window, tap.control), tap.label))
            << "no " << tap.label.toStdString() << " to tap in " << tap.control.toStdString();
      }
      ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, tap.opened) != nullptr; }, kLongWait))
          << "a tap on " << tap.control.toStdString() << " opened no " << tap.opened.toStdString();
    }
    ASSERT_TRUE(settled(window, kLongWait));
    const QStringList past = textsPastTheBound(window);
    EXPECT_TRUE(past.isEmpty()) << past.join(QLatin1Char('\n')).toStdString();
    // A text given whole and cut right after was laid out or measured whole meanwhile.
    const QStringList givenPast = given.found();
    EXPECT_TRUE(givenPast.isEmpty()) << givenPast.join(QLatin1Char('\n')).toStdString();
    screenshot(window, QStringLiteral("service-texts-e2e-%1.png").arg(QString::fromLatin1(place.name)));
  });
}

// What the window holds once settled misses a text a widget was given whole and cut right after;
// the probe of given texts sees it, by widget, and passes what stays inside the bound.
TEST(TextsSetProbe, SeesTextsGivenWholeThatTheWidgetsNoLongerHold) {
  TextsSetProbe given(kBound);
  const QString swollen(kSwollen, QLatin1Char('a'));
  QWidget window;
  window.setObjectName(QStringLiteral("window"));
  auto* label = new QLabel(swollen, &window);
  label->setObjectName(QStringLiteral("title"));
  label->setText(cutShortText(label->text()));
  auto* button = new QPushButton(swollen, &window);
  button->setText(QStringLiteral("Open"));
  window.setToolTip(swollen);
  window.setToolTip(QString());
  auto* bounded = new QLabel(QString(kBound, QLatin1Char('b')), &window);
  bounded->setToolTip(QString(kBound, QLatin1Char('c')));
  // Markup is not counted: a short name in a long link is a short text.
  auto* link = new QLabel(&window);
  link->setTextFormat(Qt::RichText);
  link->setText(QStringLiteral("<a href=\"%1\">Ada</a>").arg(swollen));

  EXPECT_TRUE(textsPastTheBound(&window).isEmpty());
  const QString length = QString::number(kSwollen);
  EXPECT_EQ(given.found(),
            (QStringList{
                QStringLiteral("QLabel at window/title was given a text of ") + length + QStringLiteral(" characters"),
                QStringLiteral("QPushButton at window was given a text of ") + length + QStringLiteral(" characters"),
                QStringLiteral("QWidget at window was given a tooltip of ") + length + QStringLiteral(" characters")}));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ServiceTexts,
    ::testing::Values(
        Place{"home", QStringLiteral("/main/0"), QStringLiteral("newsCard")},
        Place{"materials", QStringLiteral("/store/project-materials"), QStringLiteral("materialCard")},
        Place{"news", QStringLiteral("/news"), QStringLiteral("newsCard")},
        Place{"events", QStringLiteral("/events"), QStringLiteral("eventCardDesktop")},
        Place{"groups", QStringLiteral("/groups"), QStringLiteral("GroupCardTitle")},
        Place{"chat", QStringLiteral("/chats"), QStringLiteral("Conversations")},
        Place{"leaderboard", QStringLiteral("/leadersboard"), QStringLiteral("rankCard")},
        Place{"discussion", QStringLiteral("/discussions/2/blog"), QStringLiteral("commentCard")},
        Place{"store", QStringLiteral("/store"), QStringLiteral("storeBoxCard")},
        Place{"newsPost", QStringLiteral("/news/60"), QStringLiteral("newsDate"), true},
        Place{"eventDetails", QStringLiteral("/events/event-1"), QStringLiteral("eventDetailsArea"), true},
        Place{"groupPage", QStringLiteral("/groups/mathematics-practice-group-1-1/1"),
              QStringLiteral("GroupMainPageDesktop"), true},
        Place{"conversation", QStringLiteral("/chats/57"), QStringLiteral("ChatBubble"), true},
        Place{"storeProduct", QStringLiteral("/store/5177/default"), QStringLiteral("ProductDetailsPage"), true},
        Place{"materialDetails",
              QStringLiteral("/store/project-materials"),
              QStringLiteral("materialCard"),
              false,
              {{QStringLiteral("materialCard"), {}, QStringLiteral("MaterialProductDetails")}}},
        Place{"leaderboardHistory",
              QStringLiteral("/leadersboard"),
              QStringLiteral("rankCard"),
              false,
              {{QStringLiteral("viewHistoryButton"), {}, QStringLiteral("performanceCard")}}},
        Place{"schoolQuestions", QStringLiteral("/question/school_based"), QStringLiteral("UserAnsCard"), true},
        Place{"groupAbout", QStringLiteral("/groups/profile/1/mathematics-practice-group-1-1"),
              QStringLiteral("GroupProfileCard"), true},
        Place{"groupMembers", QStringLiteral("/groups/member/mathematics-practice-group-1-1"),
              QStringLiteral("GroupMemberRow"), true},
        Place{"groupGallery", QStringLiteral("/groups/gallery/mathematics-practice-group-1-1"),
              QStringLiteral("GroupThumbnail"), true},
        Place{"orderDetails", QStringLiteral("/account/order-history/59"), QStringLiteral("orderDetailsView"), true},
        Place{"memberProfile", QStringLiteral("/user-profile/57"), QStringLiteral("profileCard")},
        Place{"commentMember",
              QStringLiteral("/discussions/2/blog"),
              QStringLiteral("commentCard"),
              false,
              {{QStringLiteral("commentAuthor"), {}, QStringLiteral("profileCard")}}},
        Place{"leaderboardMember",
              QStringLiteral("/leadersboard"),
              QStringLiteral("rankCard"),
              false,
              {{QStringLiteral("viewHistoryButton"), {}, QStringLiteral("memberRow")},
               {QStringLiteral("memberRow"), {}, QStringLiteral("profileCard")}}},
        Place{"commentReplies",
              QStringLiteral("/discussions/2/blog"),
              QStringLiteral("commentCard"),
              false,
              {{QStringLiteral("commentReplies"), {}, QStringLiteral("replyCard")}}},
        Place{"newsCategories",
              QStringLiteral("/news"),
              QStringLiteral("newsCard"),
              false,
              {{QStringLiteral("newsFilterButton"), {}, QStringLiteral("filterModal")},
               {QStringLiteral("filterModal"), QStringLiteral("Categories"), QStringLiteral("checkList")}}},
        Place{"groupChats", QStringLiteral("/groups-chats"), QStringLiteral("GroupCard"), true},
        Place{"groupConversation",
              QStringLiteral("/groups-chats"),
              QStringLiteral("GroupCard"),
              true,
              {{QStringLiteral("GroupCard"), {}, QStringLiteral("GroupConversation")}}},
        // The store first, which keeps its items for the product's page to find.
        Place{"cart",
              QStringLiteral("/store"),
              QStringLiteral("storeBoxCard"),
              false,
              {{{}, {}, QStringLiteral("ProductDetailsPage"), QStringLiteral("/store/5177/default")},
               {QStringLiteral("ProductDetailsPage"), QStringLiteral("Add to Cart"),
                QStringLiteral("ProductDetailsPage")},
               {{}, {}, QStringLiteral("cartProceed"), QStringLiteral("/store/cart")}}},
        Place{"checkout",
              QStringLiteral("/store"),
              QStringLiteral("storeBoxCard"),
              false,
              {{{}, {}, QStringLiteral("ProductDetailsPage"), QStringLiteral("/store/5177/default")},
               {QStringLiteral("ProductDetailsPage"), QStringLiteral("Add to Cart"),
                QStringLiteral("ProductDetailsPage")},
               {{}, {}, QStringLiteral("cartProceed"), QStringLiteral("/store/cart")},
               {QStringLiteral("cartProceed"), {}, QStringLiteral("paymentSummary")}}}));

}  // namespace service_texts_e2e_test
