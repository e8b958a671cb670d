// The desktop frame: a fresh frame per framed page, its account panel, and the download
// announcements made once for the whole application.
#include <gtest/gtest.h>

#include <QtTest/qtestspontaneevent.h>
#include <QTest>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/sidebars/account_drawer_item.h"
#include "core/common/widgets/snack_bar.h"
#include "core/storage/memory_preference_store.h"
#include "core/theme/app_theme_cubit.h"
#include "core/theme/theme_applier.h"
#include "features/main/presentation/download/download_announcer.h"
#include "frame_fixture.h"
#include "support/app_palette_guard.h"
#include "support/await.h"
#include "support/eventually.h"
#include "support/look_check.h"
#include "support/settle.h"
#include "support/test_paths.h"

namespace desktop_main_page_test {

TEST(DesktopMainPage, EveryFramedPageGetsItsOwnFrameAndUnframedPagesNone) {
  FrameFixture f;
  f.router.go(QStringLiteral("/main/0"));
  DesktopMainPage* first = f.frame();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->sidebar()->width(), Sidebar::kWidth);
  EXPECT_EQ(first->header()->height(), DesktopMainPage::kHeaderHeight);
  first->togglePanel();
  f.router.push(QStringLiteral("/events"));
  ASSERT_NE(f.frame(), nullptr);
  EXPECT_NE(f.frame(), first);
  EXPECT_FALSE(f.frame()->isPanelOpen());
  f.router.go(QStringLiteral("/login"));
  EXPECT_EQ(f.frame(), nullptr);
}

TEST(DesktopMainPage, TheAccountPanelLeavesOutSwitchedOffEntriesButKeepsItsRules) {
  FrameFixture f;
  f.router.go(QStringLiteral("/main/0"));
  EXPECT_EQ(f.frame()->shownAccountItems(),
            (QStringList{"Exam History", "Saved questions", "Performance Analysis", "Reminders", "My Orders", "Groups",
                         "Friends", "Blocked Users", "Profile Settings", "App Settings", "Rate App", "Change Password",
                         "Logout", "Delete Account"}));
  f.disable({value(MobileAppFeatured::examHistory), value(MobileAppFeatured::savedQuestions),
             value(MobileAppFeatured::performanceAnalysis)});
  const QStringList shown = f.frame()->shownAccountItems();
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_EQ(shown.first(), QStringLiteral("Reminders"));
  EXPECT_EQ(f.frame()->panel()->findChildren<QFrame*>("accountRule").size(), 3);
}

TEST(DesktopMainPage, AnAccountEntryReplacesThePageAndBecomesActive) {
  FrameFixture f;
  f.signIn();
  f.router.go(QStringLiteral("/main/0"));
  f.router.push(QStringLiteral("/events"));
  f.frame()->togglePanel();
  ASSERT_TRUE(f.frame()->isPanelOpen());
  tap(f.frame()->accountItem("Groups"));
  ASSERT_TRUE(settled(f.window.get()));
  EXPECT_EQ(f.router.currentRouteName(), std::optional<QString>("account-groups"));
  EXPECT_EQ(f.router.depth(), 2);
  EXPECT_EQ(f.activeName(), QStringLiteral("groups"));
  ASSERT_NE(f.frame(), nullptr);
  EXPECT_TRUE(f.frame()->accountItem("Groups")->isActive());
  EXPECT_FALSE(f.frame()->accountItem("Exam History")->isActive());
}

TEST(DesktopMainPage, ATapNoControlTakesClosesThePanelAndDropsTheFocus) {
  FrameFixture f;
  f.router.go(QStringLiteral("/main/0"));
  DesktopMainPage* frame = f.frame();
  auto* field = new QLineEdit(frame->header());
  field->show();
  f.window->activateWindow();
  field->setFocus();
  frame->togglePanel();
  QTest::mouseClick(frame->header(), Qt::LeftButton, {}, QPoint(300, 20));
  EXPECT_FALSE(frame->isPanelOpen());
  EXPECT_FALSE(field->hasFocus());
}

// The account entries the frame on show highlights.
QStringList highlightedAccountEntries(const FrameFixture& f) {
  QStringList highlighted;
  for (const QString& label : f.frame()->shownAccountItems())
    if (f.frame()->accountItem(label)->isHighlighted()) highlighted << label;
  return highlighted;
}

// Moves the pointer onto the middle of `widget`, as the student's mouse does.
void pointAt(QWidget* widget) {
  const QPoint middle = widget->rect().center();
  QCursor::setPos(widget->mapToGlobal(middle));
  QTest::mouseMove(widget, middle);
}

// The panels stand at the same place in every frame, and the one left open on a page beneath comes
// back with it: an entry tapped on the page above, the pointer still resting there, is not marked on
// the page the student comes back to; that page's own entry is, and only it.
TEST(DesktopMainPage, ComingBackMarksOnlyThePagesOwnAccountEntryNotTheOneTappedAbove) {
  struct Case {
    const char* name;
    const char* below;  // the page the student comes back to, its panel left open
    const char* above;  // the page whose open panel holds the tapped entry; none: the page below's own
    const char* tapped;
    QStringList marked;  // on the page below when back
  };
  const Case cases[] = {
      {"an entry that replaces the page above", "/main/0", "/neco/simulator-page", "Profile Settings", {}},
      {"an entry that opens a page over the frame",
       "/account/settings/password",
       "",
       "Blocked Users",
       {"Change Password"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameFixture f;
    f.signIn();
    f.router.go(QStringLiteral("/main/0"));
    if (QLatin1String(c.below) != QLatin1String("/main/0")) f.router.push(QString::fromLatin1(c.below));
    f.frame()->togglePanel();
    if (*c.above) {
      f.router.push(QString::fromLatin1(c.above));
      f.frame()->togglePanel();
    }
    ASSERT_TRUE(settled(f.window.get()));
    AccountDrawerItem* tapped = f.frame()->accountItem(QString::fromLatin1(c.tapped));
    pointAt(tapped);
    ASSERT_TRUE(tapped->isHovered()) << "the pointer is over the entry";
    QTest::mouseClick(tapped, Qt::LeftButton, {}, tapped->rect().center());
    ASSERT_TRUE(settled(f.window.get()));
    ASSERT_NE(f.router.currentLocation(), QString::fromLatin1(c.below));
    f.router.pop();
    ASSERT_TRUE(settled(f.window.get()));
    ASSERT_EQ(f.router.currentLocation(), QString::fromLatin1(c.below));
    ASSERT_TRUE(f.frame()->isPanelOpen());
    EXPECT_EQ(highlightedAccountEntries(f).join(", ").toStdString(), c.marked.join(", ").toStdString());
    // The pointer moved on the entry marks it again.
    AccountDrawerItem* under = f.frame()->accountItem(QString::fromLatin1(c.tapped));
    QTest::mouseMove(under, under->rect().center() + QPoint(4, 0));
    EXPECT_TRUE(under->isHighlighted());
  }
}

// The wheel scrolls the open panel's entries under a pointer at rest: the entry scrolled away from
// the pointer is no longer marked, and the one now under it is.
TEST(DesktopMainPage, TheMarkStaysUnderThePointerWhenTheWheelScrollsThePanel) {
  FrameFixture f;
  f.window->resize(1024, 600);
  f.router.go(QStringLiteral("/main/0"));
  f.frame()->togglePanel();
  ASSERT_TRUE(settled(f.window.get()));
  auto* area = f.frame()->panel()->findChild<QScrollArea*>();
  ASSERT_NE(area, nullptr);
  ASSERT_GT(area->verticalScrollBar()->maximum(), 0) << "the panel's list does not scroll at this size";
  AccountDrawerItem* first = f.frame()->accountItem(QStringLiteral("Exam History"));
  pointAt(first);
  ASSERT_TRUE(first->isHovered());
  const QPoint middle = first->rect().center();
  // As the window system hands it on (a made-up one would not travel up to the list).
  QWheelEvent wheel(QPointF(middle), QPointF(first->mapToGlobal(middle)), QPoint(), QPoint(0, -360), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  QApplication::instance()->notify(first, &wheel);
  ASSERT_GT(area->verticalScrollBar()->value(), 0) << "the wheel did not scroll the panel";
  ASSERT_TRUE(settled(f.window.get()));
  EXPECT_FALSE(first->isHovered()) << "the entry scrolled away from the pointer is still marked";
  QStringList underPointer;
  for (const QString& label : f.frame()->shownAccountItems()) {
    AccountDrawerItem* item = f.frame()->accountItem(label);
    if (item->isHovered()) underPointer << label;
    const bool under = item->isVisible() && item->rect().contains(item->mapFromGlobal(QCursor::pos()));
    EXPECT_TRUE(!under || item->isHovered()) << label.toStdString() << " is under the pointer, unmarked";
  }
  EXPECT_LE(underPointer.size(), 1) << underPointer.join(", ").toStdString();
}

TEST(DesktopMainPage, LogoutClosesThePanelSignsOutAndShowsTheLoginPageAlone) {
  FrameFixture f;
  f.signIn();
  f.router.go(QStringLiteral("/main/0"));
  f.router.push(QStringLiteral("/events"));
  f.frame()->togglePanel();
  // The events page's entry is marked while it shows.
  EXPECT_EQ(f.activeName(), QStringLiteral("events"));
  tap(f.frame()->accountItem("Logout"));
  ASSERT_TRUE(settled(f.window.get()));
  EXPECT_EQ(f.router.currentRouteName(), std::optional<QString>("login"));
  EXPECT_EQ(f.router.depth(), 1);
  ASSERT_TRUE(eventually([&] { return !f.authBloc->isSignedIn(); }));
  EXPECT_EQ(f.activeName(), QStringLiteral("events"));  // "Logout" is never active
}

// The look chosen while the frame is shown reaches the parts it colours when it is built: the
// header band, the account panel and its rules, and the sidebar, as the program switches it
// (the whole application, through the theme holder).
TEST(DesktopMainPage, SwitchingTheLookRecoloursTheShownFrame) {
  const AppPaletteGuard restorePalette;
  const QString sheet = qApp->styleSheet();
  const QFont font = QApplication::font();
  {
    FrameFixture f;
    f.window->resize(1280, 720);
    f.router.go(QStringLiteral("/main/0"));
    const auto cubit = std::make_shared<AppThemeCubit>(std::make_shared<MemoryPreferenceStore>());
    ThemeApplier applier(cubit);
    QSignalSpy applied(&applier, &ThemeApplier::applied);
    DesktopMainPage* frame = f.frame();
    ASSERT_NE(frame, nullptr);
    frame->togglePanel();
    const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
    QDir().mkpath(folder);
    for (const bool dark : {true, false}) {
      SCOPED_TRACE(dark ? "dark" : "light");
      awaitTask(cubit->setTheme(dark ? ThemeMode::dark : ThemeMode::light));
      ASSERT_TRUE(applied.wait(20000));
      ASSERT_TRUE(settled(f.window.get()));
      ASSERT_EQ(f.frame(), frame);  // the same frame, not a new one built in the new look
      const ThemeData& theme = AppTheme::theme(dark);
      const QRgb surface = theme.surface().rgba();
      const QImage header = frame->header()->grab().toImage();
      EXPECT_EQ(header.pixel(header.width() / 2, 8), surface);
      const QColor rule = header.pixel(header.width() / 2, header.height() - 1);
      EXPECT_EQ(rule.rgba(), theme.roles.headerRule.rgba());
      // A quiet line on the band in either look, never a light one across a dark page.
      EXPECT_GT(kitContrast(rule, theme.surface()), 1.1);
      EXPECT_LT(kitContrast(rule, theme.surface()), 2.0);
      const QImage sidebar = frame->sidebar()->grab().toImage();
      EXPECT_EQ(sidebar.pixel(8, sidebar.height() - 4), surface);
      // The active menu entry's title, coloured when it is drawn.
      DrawerItem* active = nullptr;
      for (DrawerItem* item : frame->sidebar()->findChildren<DrawerItem*>())
        if (item->isHighlighted()) active = item;
      ASSERT_NE(active, nullptr);
      QLabel* title = nullptr;
      for (QLabel* label : active->findChildren<QLabel*>())
        if (label->text() == active->title()) title = label;
      ASSERT_NE(title, nullptr);
      EXPECT_EQ(title->palette().color(QPalette::WindowText), theme.roles.strongText);
      AccountDrawerItem* entry = frame->accountItem(QStringLiteral("Exam History"));
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(entry->titleColor(), theme.roles.menuText);
      QLabel* entryTitle = nullptr;
      for (QLabel* label : entry->findChildren<QLabel*>())
        if (label->text() == QStringLiteral("Exam History")) entryTitle = label;
      ASSERT_NE(entryTitle, nullptr);
      // The account entries restyle on the event loop's next turn after the new style sheet.
      EXPECT_TRUE(
          eventually([&] { return entryTitle->palette().color(QPalette::WindowText) == theme.roles.menuText; }));
      EXPECT_EQ(entryTitle->palette().color(QPalette::WindowText), theme.roles.menuText);
      EXPECT_TRUE(frame->panel()->styleSheet().contains(QColor::fromRgba(surface).name(QColor::HexArgb)))
          << qPrintable(frame->panel()->styleSheet());
      const QList<QFrame*> rules = frame->panel()->findChildren<QFrame*>(QStringLiteral("accountRule"));
      ASSERT_FALSE(rules.isEmpty());
      EXPECT_TRUE(rules.first()->styleSheet().contains(theme.roles.buttonBorder.name(QColor::HexArgb)));
      f.window->grab().save(folder + QStringLiteral("frame-look-switched-%1.png").arg(dark ? "dark" : "light"));
    }
  }
  qApp->setStyleSheet(sheet);
  QApplication::setFont(font);
}

// The account panel on the desktop sizes and on those a taskbar leaves of a laptop's screen: as it
// opens, every entry in its list shows whole or not at all (none cut at the panel's foot), and
// scrolled to its end the list shows its last entry whole. Saved in both looks and looked at.
TEST(DesktopMainPage, TheAccountPanelShowsItsEntriesWholeAndScrollsToTheLast) {
  const AppPaletteGuard restorePalette;
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  QDir().mkpath(folder);
  for (const QSize size :
       {QSize(1280, 720), QSize(1366, 768), QSize(1024, 640), QSize(1280, 650), QSize(1024, 570), QSize(1280, 1000)}) {
    const bool shot = size == QSize(1280, 720) || size == QSize(1366, 768);
    for (const bool dark : shot ? std::vector<bool>{false, true} : std::vector<bool>{false}) {
      const QString name =
          QStringLiteral("account-panel-%1x%2-%3").arg(size.width()).arg(size.height()).arg(dark ? "dark" : "light");
      SCOPED_TRACE(name.toStdString());
      const ThemeData& theme = AppTheme::theme(dark);
      QApplication::setPalette(theme.palette);
      FrameFixture f;
      f.signIn();
      f.window->setStyleSheet(theme.styleSheet);
      f.window->resize(size);
      // An empty home page: the panel is looked at, not what lies under it.
      f.router.setPageBuilder(QStringLiteral("HomePageDesktop"),
                              [](const RouteMatch& match) { return new QWidget(match.host); });
      f.router.go(QStringLiteral("/main/0"));
      DesktopMainPage* frame = f.frame();
      ASSERT_NE(frame, nullptr);
      frame->togglePanel();
      ASSERT_TRUE(settled(f.window.get()));
      auto* list = frame->panel()->findChild<QScrollArea*>();
      ASSERT_NE(list, nullptr);
      const QRect panel(frame->panel()->mapTo(f.window.get(), QPoint(0, 0)), frame->panel()->size());
      // The panel keeps to its place over the frame: under the header, clear of the window's foot.
      EXPECT_EQ(panel.top(), DesktopMainPage::kPanelTop);
      EXPECT_LE(panel.bottom(), size.height() - DesktopMainPage::kPanelBottom);
      const QRect view(list->viewport()->mapTo(f.window.get(), QPoint(0, 0)), list->viewport()->size());
      const QStringList labels = frame->shownAccountItems();
      ASSERT_EQ(labels.size(), 14);
      const auto placed = [&](const QString& label) {
        AccountDrawerItem* item = frame->accountItem(label);
        return QRect(item->mapTo(f.window.get(), QPoint(0, 0)), item->size());
      };
      for (const QString& label : labels) {
        const QRect at = placed(label);
        EXPECT_TRUE(view.contains(at) || !view.intersects(at)) << label.toStdString() << " shows in part";
      }
      if (shot) {
        ASSERT_TRUE(f.window->grab().toImage().save(folder + name + QStringLiteral(".png")));
      }
      list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
      ASSERT_TRUE(settled(f.window.get()));
      EXPECT_TRUE(view.contains(placed(labels.last()))) << "the last entry does not scroll into view";
      const std::vector<LookFinding> findings = lookCheck(f.window.get());
      EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
    }
  }
}

// ---- download announcements

// The question bank's side of the seam, driven by the test.
class TestFeed : public QuestionDownloadFeed {
 public:
  void send(QuestionDownloadProgress progress) { report(progress); }
};

// The audio plug-in's channel, counting the sounds asked for.
struct SoundLog {
  ChannelMessenger messenger;
  std::vector<QVariant> plays;
  SoundLog() {
    messenger.setMethodHandler(channels::audioPlayer, [this](MethodCall call) -> QCoro::Task<MethodResult> {
      if (call.method == QLatin1String("play")) plays.push_back(call.arguments);
      co_return MethodResult(QVariant());
    });
    setPlatformMessenger(&messenger);
  }
  ~SoundLog() { setPlatformMessenger(nullptr); }
};

struct AnnouncerFixture : FrameFixture {
  std::shared_ptr<TestFeed> feed = std::make_shared<TestFeed>();
  SoundLog sound;
  AnnouncerFixture() { DownloadAnnouncer::instance().setFeed(feed); }
  ~AnnouncerFixture() {
    DownloadAnnouncer::instance().setFeed(nullptr);
    DownloadAnnouncer::instance().setCutShortDelay(DownloadAnnouncer::kCutShortMs);
    if (OverlayHost* host = OverlayHost::of(window.get())) {
      while (host->queuedSnackBars() > 0 || host->currentSnackBar()) host->hideCurrentSnackBar();
    }
  }
  OverlayHost* host() { return OverlayHost::of(window.get()); }
  // Bars on screen or waiting.
  int bars() { return host()->queuedSnackBars() + (host()->currentSnackBar() ? 1 : 0); }
};

TEST(DownloadAnnouncer, ProgressTexts) {
  struct Row {
    QuestionDownloadProgress progress;
    QString text;
  };
  const Row rows[] = {
      {{9, 3, false, false}, "Question Downloading... "},
      {{10, 1, false, false}, "Downloading questions batch 1/10. Continue to use the app but don't close it."},
      {{12, 3, false, false}, "Downloading questions batch 3/12. Continue to use the app but don't close it."},
      {{12, 3, false, true}, "Question Updating..."},
      {{2, 1, false, true}, "Question Updating..."},
  };
  for (const Row& row : rows) EXPECT_EQ(DownloadAnnouncer::progressText(row.progress), row.text);
}

TEST(DownloadAnnouncer, TwoFramesAnnounceEachStateOnce) {
  AnnouncerFixture f;
  f.router.go(QStringLiteral("/main/0"));
  f.router.push(QStringLiteral("/events"));  // the first frame stays alive below
  ASSERT_GE(DownloadAnnouncer::instance().frameCount(), 2);
  f.feed->send({12, 3, false, false});
  EXPECT_EQ(f.bars(), 1);
  ASSERT_NE(f.host()->currentSnackBar(), nullptr);
  EXPECT_EQ(f.host()->currentSnackBar()->message(),
            QStringLiteral("Downloading questions batch 3/12. Continue to use the app but don't close it."));
  f.feed->send({12, 12, true, true});
  EXPECT_EQ(f.bars(), 2);  // the completion waits behind the progress bar
  ASSERT_TRUE(eventually([&] { return !f.sound.plays.empty(); }));
  EXPECT_EQ(f.sound.plays.size(), 1u);
  EXPECT_EQ(f.sound.plays.front().toMap().value("source").toString(), DownloadAnnouncer::kDoneSound);
}

TEST(DownloadAnnouncer, CompletionCutsTheBarOnScreenShortAndFollowsIt) {
  AnnouncerFixture f;
  DownloadAnnouncer::instance().setCutShortDelay(0);
  f.router.go(QStringLiteral("/main/0"));
  f.feed->send({5, 1, false, false});
  QPointer<SnackBar> progress = f.host()->currentSnackBar();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->message(), QStringLiteral("Question Downloading... "));
  f.feed->send({5, 5, true, false});
  EXPECT_EQ(f.host()->currentSnackBar(), progress);  // the completion waits behind it
  // The progress bar goes long before its 5 s, and the completion follows it.
  ASSERT_TRUE(eventually([&] { return progress.isNull() || progress->isHidden(); }));
  ASSERT_NE(f.host()->currentSnackBar(), nullptr);
  EXPECT_EQ(f.host()->currentSnackBar()->message(), DownloadAnnouncer::kCompleteText);
}

TEST(DownloadAnnouncer, NoFrameNoAnnouncement) {
  AnnouncerFixture f;
  f.router.go(QStringLiteral("/login"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(DownloadAnnouncer::instance().frameCount(), 0);
  f.feed->send({12, 12, true, false});
  ASSERT_TRUE(settled());
  EXPECT_EQ(f.bars(), 0);
  EXPECT_TRUE(f.sound.plays.empty());
}

}  // namespace desktop_main_page_test
