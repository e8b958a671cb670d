// The material strip of the home and store pages: what each feed state shows, which list a key
// picks, the offline page's retry, dragging the strip, and a tap handing the material over before
// its details open.

#include "features/home/presentation/widgets/material_feeds.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "core/common/widgets/cards/material_card_slot.h"
#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/furniture/no_internet_page.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "features/store/presentation/cubit/store_material_cubit.h"
#include "support/eventually.h"

namespace material_feeds_test {

// Feeds hand-made states to the material strip and reads back the widgets it builds. Strips stand
// alone where only the view matters, hang on a shared bloc for the offline retry, and sit in a
// shown window under a provider of the store's material holder for taps and drags. Views that a
// new state replaces are deleted later, so tests flush deferred deletions before they look for
// what is gone or what took its place.
Material material(qint64 id, const QString& title) {
  Material m;
  m.id = id;
  m.title = title;
  m.institution.title = QStringLiteral("University of Ibadan");
  m.price = 1500;
  return m;
}

// Ids start at 100 for materials and at 200 for booklets, so the two lists never overlap in these
// small feeds. For example, feed(3, 0) holds materials 100, 101 and 102, titled "Project 0" to
// "Project 2", and no booklets.
HomeFeed feed(int materials, int booklets) {
  HomeFeed f;
  for (int i = 0; i < materials; ++i) f.materials.append(material(100 + i, QStringLiteral("Project %1").arg(i)));
  for (int i = 0; i < booklets; ++i) f.pastQuestions.append(material(200 + i, QStringLiteral("Booklet %1").arg(i)));
  return f;
}

// Reads the titles in the order of the strip's cards. Each card must have its title label, since
// the lookup is used without a check.
QStringList cardTitles(const MaterialFeeds& strip) {
  QStringList titles;
  for (QWidget* card : strip.cards()) titles << card->findChild<QLabel*>(QStringLiteral("materialCardTitle"))->text();
  return titles;
}

// A home feed whose every fetch fails for want of a connection, counting the fetches.
class OfflineHome : public HomeRepository {
 public:
  int fetches = 0;
  QCoro::Task<Result<HomeFeed>> getHomeFeeds() override {
    ++fetches;
    // This failure ends as the offline page with its retry button, whereas the error in the state
    // test shows its message as plain text.
    co_return std::unexpected(Failure{QStringLiteral("No internet connection")});
  }
};

// The window of the tap test: the store's material holder above the strip.
struct StripWindow {
  // Declared before the window, so it is destroyed after it and outlives the widgets that look it
  // up.
  std::shared_ptr<StoreMaterialCubit> materials = std::make_shared<StoreMaterialCubit>(nullptr, nullptr);
  QWidget window;
  MaterialFeeds* strip = nullptr;

  explicit StripWindow(HomePageFeedState state) {
    auto* scope = new ProviderScope({Provider::of<StoreMaterialCubit>([this] { return materials; })}, nullptr, &window);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scope);
    strip = new MaterialFeeds(std::move(state), QStringLiteral("materials"), [] {});
    // The strip goes in under the scope, which is what lets a tap on a card find the material
    // holder above it.
    scope->setChild(strip);
    window.resize(1280, 720);
    // Shown and exposed before a test goes on, so cards have their real places when clicks and
    // drags are aimed at them.
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
  }
};

TEST(MaterialFeeds, EachStateShowsItsOwnView) {
  {
    // "materials" over an empty list shows the empty text even with booklets in the feed.
    MaterialFeeds strip(HomePageFeedLoaded{feed(0, 3)}, QStringLiteral("materials"), [] {});
    EXPECT_EQ(strip.strip(), nullptr);
    auto* empty = strip.findChild<QLabel*>(QStringLiteral("materialFeedsEmpty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), "No materials found");
  }
  {
    // Any other key, a misspelt one too, shows the booklets, in order.
    MaterialFeeds strip(HomePageFeedLoaded{feed(2, 3)}, QStringLiteral("past_question"), [] {});
    ASSERT_NE(strip.strip(), nullptr);
    // Both lists are filled, with two and three entries, so picking the wrong one would show in
    // the titles.
    EXPECT_EQ(cardTitles(strip), (QStringList{"Booklet 0", "Booklet 1", "Booklet 2"}));
    EXPECT_EQ(strip.strip()->height(), 200);
    EXPECT_EQ(strip.cards().front()->width(), 367);
    EXPECT_EQ(strip.cards().front()->findChild<QLabel*>(QStringLiteral("materialCardInstitution"))->text(),
              "University of Ibadan");
  }
  {
    MaterialFeeds strip(HomePageFeedLoading{}, QStringLiteral("materials"), [] {});
    EXPECT_NE(strip.findChild<Loader*>(), nullptr);
    // A later state replaces the spinner.
    strip.setFeedState(HomePageFeedError{QStringLiteral("Opps, something went wrong")});
    // The old spinner is only marked for deletion, and a lookup would still find it until the
    // deferred deletions are carried out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(strip.findChild<Loader*>(), nullptr);
    auto* message = strip.findChild<QLabel*>(QStringLiteral("materialFeedsError"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), "Opps, something went wrong");
    EXPECT_EQ(strip.findChild<NoInternetPage*>(), nullptr);
  }
  {
    // Nothing below the gap before the first fetch.
    MaterialFeeds strip(HomePageFeedInitial{}, QStringLiteral("materials"), [] {});
    // Only child widgets are counted, so a layout or its spacing does not matter here.
    EXPECT_TRUE(strip.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
  }
}

TEST(MaterialFeeds, EveryOfflineStripRetriesWithOneFetch) {
  auto repository = std::make_shared<OfflineHome>();
  // Declared before the page, so the strips, whose retry calls into it, are destroyed first.
  HomePageFeedBloc bloc(std::make_shared<GetHomePageFeed>(repository));
  QWidget page;
  auto* column = new QVBoxLayout(&page);
  QList<MaterialFeeds*> strips;
  for (const char* key : {"past_questions", "materials"}) {
    auto* strip = new MaterialFeeds(bloc.state(), QString::fromLatin1(key), [&bloc] { bloc.add(FetchHomePageFeed{}); });
    // A strip does not follow the bloc by itself; each new state is handed to it here. Naming the
    // strip as the connection's context ends the connection when the strip goes.
    QObject::connect(&bloc, &StateNotifier::changed, strip, [strip, &bloc] { strip->setFeedState(bloc.state()); });
    column->addWidget(strip);
    strips << strip;
  }
  page.resize(1280, 720);
  page.show();
  bloc.add(FetchHomePageFeed{});
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<HomePageFeedError>(bloc.state()); }));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (MaterialFeeds* strip : strips) ASSERT_NE(strip->findChild<NoInternetPage*>(), nullptr);
  // The opening fetch is the first. Each strip's retry then adds exactly one, giving 2 and then 3,
  // though both strips show the result of the same bloc.
  int expected = 1;
  for (MaterialFeeds* strip : strips) {
    // Looked up afresh in each round, because the fetch started by the other strip may have
    // replaced this one's view, button included.
    auto* retry = strip->findChild<KitButton*>(QStringLiteral("retryButton"));
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
    ++expected;
    ASSERT_TRUE(eventually([&] { return std::holds_alternative<HomePageFeedError>(bloc.state()); }));
    EXPECT_EQ(repository->fetches, expected);
    // Clears the replaced views, so the next round finds the button on show and not one waiting to
    // be deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST(MaterialFeeds, ATapHandsTheMaterialOverBeforeItsDetailsOpen) {
  StripWindow rig(HomePageFeedLoaded{feed(3, 0)});
  // Three outcomes are kept apart: empty means that the details were never built, false that they
  // were built before the material was handed over, true that the order was right.
  std::optional<bool> chosenWhenBuilt;
  std::shared_ptr<StoreMaterialCubit> materials = rig.materials;
  MaterialCardSlot::setBuilders(nullptr, [&](const QString& id) -> QWidget* {
    // Reads the holder at the very moment the details are built, which is the only time the order
    // of the two steps can be seen.
    const auto* chosen = std::get_if<StoreDetailMaterialLoaded>(&materials->state());
    chosenWhenBuilt = chosen != nullptr && QString::number(chosen->material.id) == id;
    return nullptr;  // the stand-in page, named by the id
  });
  // The second card is material 101, the id expected on the details below.
  QWidget* card = rig.strip->cards().at(1);
  QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
  // The builders are set statically and the one above refers to locals of this test, so it must be
  // taken out before they go.
  MaterialCardSlot::setBuilders(nullptr, nullptr);
  ASSERT_EQ(chosenWhenBuilt, std::optional<bool>(true));
  const auto sheets = OverlayHost::of(&rig.window)->sheets();
  ASSERT_EQ(sheets.size(), 1u);
  auto* named = sheets.front()->content()->findChild<QLabel*>(QStringLiteral("materialDetailsId"));
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->text(), "Material 101");
}

TEST(MaterialFeeds, DraggingTheStripScrollsItWithoutOpeningACard) {
  StripWindow rig(HomePageFeedLoaded{feed(6, 0)});
  QScrollBar* bar = rig.strip->strip()->horizontalScrollBar();
  // Six cards at 367 wide need at least 2202 pixels in a window of 1280, which leaves well over
  // the 300 that the drag uses.
  ASSERT_GT(bar->maximum(), 0);
  QWidget* card = rig.strip->cards().at(1);
  const QPoint from = card->rect().center();
  // Screen positions from where the card stood at the press: it moves with the strip.
  const QPoint pressedAt = card->mapToGlobal(from);
  QTest::mousePress(card, Qt::LeftButton, {}, from);
  // Ten moves of 30 pixels to the left, 300 in all. Each is sent with the left button held and no
  // button changed, as a move during a drag reports it.
  for (int step = 1; step <= 10; ++step) {
    const QPoint offset(step * 30, 0);
    QMouseEvent move(QEvent::MouseMove, from - offset, pressedAt - offset, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(card, &move);
  }
  QTest::mouseRelease(card, Qt::LeftButton, {}, from - QPoint(300, 0));
  // The strip follows the pointer one to one: dragging 300 to the left scrolls it 300 forward.
  EXPECT_EQ(bar->value(), 300);
  // The release ends on the drag, so it must not count as a tap: no sheet opens and no material is
  // handed over.
  EXPECT_TRUE(OverlayHost::of(&rig.window)->sheets().empty());
  EXPECT_TRUE(std::holds_alternative<StoreMaterialInitial>(rig.materials->state()));
}

}  // namespace material_feeds_test
