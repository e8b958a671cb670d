// The CBT landing page, the set-up pages and the instruction pages over real state holders:
// which cards show, the guest gate, the JAMB subject choice, the custom counts, and the exam
// start with its system-user gate and loading sheet.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/furniture/page_header.h"
#include "core/theme/app_theme.h"

#include "features/auth/presentation/pages/login_modal.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/system_user/presentation/widgets/login_to_system_user_modal.h"
#include "features/system_user/presentation/widgets/user_card.h"
#include "features/test/presentation/pages/setup/custom_simulator_page_desktop.h"
#include "features/test/presentation/pages/setup/instruction_page.h"
#include "features/test/presentation/pages/setup/jamb_simulator_page_desktop.h"
#include "features/test/presentation/pages/setup/test_page.h"
#include "features/test/presentation/widgets/setup/instruction_widget.h"
#include "features/test/presentation/widgets/setup/simulator_card.h"
#include "features/test/presentation/widgets/setup/slot.h"
#include "features/test/presentation/widgets/setup/subject_list.h"
#include "features/test/presentation/widgets/setup/subject_modal.h"
#include "features/test/presentation/widgets/setup/text_mode.h"
#include "setup_fixture.h"
#include "support/app_palette_guard.h"
#include "support/fake_service.h"
#include "support/look_check.h"
#include "support/settle.h"
#include "support/short_inactivity.h"

namespace setup {
namespace setup_pages_test {

QStringList cardTypes(TestPage* page) {
  QStringList types;
  for (SimulatorCard* card : page->cards()) types.append(card->type());
  return types;
}

QStringList labels(QWidget* page, const char* name) {
  QStringList texts;
  for (QLabel* label : page->findChildren<QLabel*>(QLatin1String(name)))
    if (label->isVisibleTo(page)) texts.append(label->text());
  return texts;
}

struct CardsCase {
  const char* name;
  std::optional<QList<int>> disabled;
  QStringList types;
  bool badge;
};
void PrintTo(const CardsCase& c, std::ostream* os) { *os << c.name; }

class LandingCardsTest : public SetupPageTest, public ::testing::WithParamInterface<CardsCase> {};

TEST_P(LandingCardsTest, ShowsTheCardsThatAreNotSwitchedOff) {
  auto* page = qobject_cast<TestPage*>(open(QStringLiteral("/test"), GetParam().disabled));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(eventually([&] { return cardTypes(page) == GetParam().types; }))
      << cardTypes(page).join(',').toStdString();
  EXPECT_EQ(page->leaderboardBadge()->isVisibleTo(page), GetParam().badge);
}

INSTANTIATE_TEST_SUITE_P(
    Customisation, LandingCardsTest,
    ::testing::Values(
        CardsCase{"none", std::nullopt, {"custom", "jamb", "waec", "neco", "challenge"}, true},
        CardsCase{
            "waec", QList<int>{value(MobileAppFeatured::waecSimulator)}, {"custom", "jamb", "neco", "challenge"}, true},
        CardsCase{"several",
                  QList<int>{value(MobileAppFeatured::cbtSimulator), value(MobileAppFeatured::challengeSimulator),
                             value(MobileAppFeatured::mobileLeaderBoard)},
                  {"jamb", "waec", "neco"},
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupPageTest, GuestCardsAreDimmedAndAskToSignInAMemberCardOpensTheSetUp) {
  auto* page = qobject_cast<TestPage*>(open(QStringLiteral("/test")));
  ASSERT_TRUE(eventually([&] { return page->cards().size() == 5; }));
  SimulatorCard* waec = page->cards()[2];
  for (SimulatorCard* card : page->cards()) EXPECT_DOUBLE_EQ(card->cardOpacity(), SimulatorCard::kGuestOpacity);
  waec->tap();
  EXPECT_NE(topSheet<LoginModal>(), nullptr);
  EXPECT_EQ(classroom->setUp().currentSimulator, Simulator::jamb);
  EXPECT_EQ(router->currentRouteName(), QStringLiteral("test"));
  OverlayHost::of(scope.get())->closeTop();

  signInMember();
  EXPECT_DOUBLE_EQ(waec->cardOpacity(), 1.0);
  waec->tap();
  EXPECT_EQ(classroom->setUp().currentSimulator, Simulator::waec);
  EXPECT_EQ(router->currentRouteName(), QStringLiteral("waec-simulator-page"));
}

// On the wide windows of a desktop, light and dark, the header, the cards and the leaderboard
// badge keep to a reading width in the middle of the page rather than stretching across it with
// their texts against its left edge. Screenshots go to <build>/screenshots and are looked at.
TEST_F(SetupPageTest, TheLandingPageStandsInAReadingColumnInTheMiddle) {
  const AppPaletteGuard restore;
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/");
  QDir().mkpath(folder);
  for (const QSize size : {QSize(1220, 720), QSize(1280, 720), QSize(1366, 768)}) {
    for (const bool dark : {false, true}) {
      const QString name =
          QStringLiteral("test-landing-%1x%2-%3").arg(size.width()).arg(size.height()).arg(dark ? "dark" : "light");
      SCOPED_TRACE(name.toStdString());
      const ThemeData theme = AppTheme::theme(dark);
      QApplication::setPalette(theme.palette);
      auto* page = qobject_cast<TestPage*>(open(QStringLiteral("/test")));
      ASSERT_NE(page, nullptr);
      scope->setStyleSheet(theme.styleSheet);
      scope->resize(size);
      ASSERT_TRUE(eventually([&] { return page->cards().size() == 5; }));
      ASSERT_TRUE(settled(scope.get()));
      ASSERT_EQ(page->width(), size.width());
      auto placed = [page](QWidget* view) { return QRect(view->mapTo(page, QPoint(0, 0)), view->size()); };
      QList<QWidget*> rows{page->findChild<PageHeader*>(), page->leaderboardBadge()};
      for (SimulatorCard* card : page->cards()) rows << card;
      const int left = placed(rows.front()).left();
      for (QWidget* row : rows) {
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(row->metaObject()->className());
        const QRect at = placed(row);
        EXPECT_LE(at.width(), 800);
        EXPECT_EQ(at.left(), left);
        // As much room on the left as on the right (the cards' scroll bar aside).
        EXPECT_LE(std::abs(at.left() - (size.width() - at.right() - 1)), 16);
      }
      ASSERT_TRUE(scope->grab().toImage().save(folder + name + QStringLiteral(".png")));
      const std::vector<LookFinding> findings = lookCheck(scope.get());
      EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
    }
  }
}

TEST(SimulatorCardTest, ATypeWordOfNoSimulatorMeansJambAndDarkCardsAreAlike) {
  EXPECT_EQ(simulatorFromType(QStringLiteral("nabteb")), Simulator::jamb);
  EXPECT_EQ(simulatorFromType(QStringLiteral("neco")), Simulator::neco);
  const SimulatorUIConfig dark = SimulatorUIConfig::fromType(QStringLiteral("waec"), true);
  EXPECT_EQ(dark.background, QColor::fromRgb(0x22222A));
  EXPECT_EQ(dark.titleColor, QColor(Qt::white));
  EXPECT_EQ(SimulatorUIConfig::fromType(QStringLiteral("custom"), true).background, dark.background);
  EXPECT_EQ(SimulatorUIConfig::fromType(QStringLiteral("other"), false).backgroundImage,
            QStringLiteral("assets/images/bg-jamb.png"));
}

TEST_F(SetupPageTest, JambProceedOpensAtTheThirdSubjectAndClosesWhenOneIsRemoved) {
  open(QStringLiteral("/jamb/simulator-page"));
  auto freeSlots = [&] {
    QStringList texts;
    for (Slot* slot : router->currentPage()->findChildren<Slot*>())
      if (slot->isVisibleTo(router->currentPage())) texts.append(slot->label());
    return texts;
  };
  auto proceedDisabled = [&] { return find<Button>("proceedButton")->isDisabled(); };
  // The first frame sets the simulator and reads the subjects; the free slots then show.
  ASSERT_TRUE(eventually([&] { return !subjects->state().subjects.isEmpty() && !freeSlots().isEmpty(); }));
  EXPECT_EQ(freeSlots().join(',').toStdString(), std::string("Select subject 2,Select subject 3,Select subject 4"));

  // The picker's line counts the slots still free, in the singular for the last one.
  const std::pair<qint64, const char*> picks[] = {{bank::maths, "Select 3 other subjects of your choice."},
                                                  {bank::chemistry, "Select 2 other subjects of your choice."},
                                                  {bank::physics, "Select 1 other subject of your choice."}};
  for (const auto& [id, line] : picks) {
    EXPECT_TRUE(proceedDisabled());
    SubjectModal* picker = router->currentPage()->findChildren<Slot*>().first()->open();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->subtitle().toStdString(), line);
    // English is fixed: drawn as chosen, and a tap on it adds nothing.
    ASSERT_TRUE(picker->pill(English().id())->selected());
    tap(picker->pill(English().id()));
    EXPECT_EQ(topSheet<SubjectModal>(), picker);
    tap(picker->pill(id));
    ASSERT_TRUE(eventually([&] { return topSheet<SubjectModal>() == nullptr; }));
    ASSERT_TRUE(eventually([&] { return find<Button>("proceedButton") != nullptr; }));
  }
  EXPECT_FALSE(proceedDisabled());
  EXPECT_TRUE(freeSlots().isEmpty());
  EXPECT_EQ(classroom->setUp().filled, 3);

  QList<SubjectList*> rows = router->currentPage()->findChildren<SubjectList*>();
  ASSERT_EQ(rows.size(), 3);
  rows[1]->removeButton()->click();
  ASSERT_TRUE(eventually([&] { return freeSlots() == QStringList{"Select subject 4"}; }));
  EXPECT_TRUE(proceedDisabled());
  QStringList kept;
  for (const Subject& subject : classroom->setUp().selectedJambSubjects) kept.append(QString::number(subject.id()));
  EXPECT_EQ(kept, (QStringList{"1", "4"}));
}

// The test-mode tiles paint with the look they are shown in, after a switch of look too: the tile
// not chosen is the look's own (a deep tint in the dark look, never the light look's pale one), the
// chosen one its strong colour.
TEST_F(SetupPageTest, TheModeTilesFollowTheLook) {
  const AppPaletteGuard restore;
  QApplication::setPalette(AppTheme::theme(false).palette);
  open(QStringLiteral("/jamb/simulator-page"));
  scope->resize(1280, 720);
  ASSERT_TRUE(eventually([&] { return find<TextMode>("fullTile") != nullptr; }));
  for (const bool dark : {true, false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    scope->setStyleSheet(theme.styleSheet);
    ASSERT_TRUE(settled(scope.get()));
    for (const char* name : {"practiceTile", "fullTile"}) {
      SCOPED_TRACE(name);
      auto* tile = find<TextMode>(name);
      ASSERT_NE(tile, nullptr);
      const bool full = std::string_view(name) == "fullTile";
      const QColor expected = tile->selected() ? (full ? theme.roles.fullModeActive : theme.roles.dangerFill)
                                               : (full ? theme.roles.fullModeTile : theme.roles.practiceModeTile);
      // Just inside the tile's top edge, clear of its texts.
      const QImage drawn = tile->grab().toImage();
      EXPECT_EQ(QColor(drawn.pixel(tile->width() / 2, 6)).name(), expected.name());
      if (dark && !tile->selected()) {
        EXPECT_LT(expected.lightness(), 100);
      }
    }
  }
}

// The JAMB set-up page at 1280 x 720 under the app's style sheet, light and dark: the subject
// picker is a card centred on the window whose title, subtitle and search field stand on its own
// surface (not on the scrim); the banner's description shows every line; and choosing a test
// mode down the page keeps the page where the student scrolled it.
TEST_F(SetupPageTest, ThePickerStandsOnItsSurfaceAndTheSetUpKeepsItsPlaceAndItsBanner) {
  // The look goes on as the program puts it on: the application's palette and the app style sheet.
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    open(QStringLiteral("/jamb/simulator-page"));
    scope->setStyleSheet(theme.styleSheet);
    scope->resize(1280, 720);
    ASSERT_TRUE(eventually([&] { return !subjects->state().subjects.isEmpty(); }));
    ASSERT_TRUE(settled(scope.get()));

    auto* description = router->currentPage()->findChild<QLabel*>(QStringLiteral("simulatorHeaderDescription"));
    ASSERT_NE(description, nullptr);
    EXPECT_GE(description->height(), description->heightForWidth(description->width()));

    SubjectModal* picker = router->currentPage()->findChildren<Slot*>().first()->open();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(settled(scope.get()));
    const QRect card(picker->mapTo(scope.get(), QPoint(0, 0)), picker->size());
    EXPECT_EQ(card.width(), SubjectModal::kWidth);
    EXPECT_LE(std::abs(card.center().x() - 640), 1);
    const QImage drawn = scope->grab().toImage();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/");
    QDir().mkpath(folder);
    drawn.save(folder + QStringLiteral("subject-picker-%1.png").arg(dark ? "dark" : "light"));
    // Every pill lies whole within the card's width (the list scrolls only downwards).
    for (SubjectWidget* pill : picker->pills()) {
      const QRect placed(pill->mapTo(scope.get(), QPoint(0, 0)), pill->size());
      EXPECT_TRUE(placed.left() >= card.left() && placed.right() <= card.right()) << pill->title().toStdString();
    }
    for (QWidget* part : {picker->findChild<QWidget*>(QStringLiteral("subjectModalTitle")),
                          picker->findChild<QWidget*>(QStringLiteral("subjectModalSubtitle")),
                          static_cast<QWidget*>(picker->searchField())}) {
      ASSERT_NE(part, nullptr);
      const QRect placed(part->mapTo(scope.get(), QPoint(0, 0)), part->size());
      EXPECT_TRUE(card.contains(placed)) << part->objectName().toStdString();
      // Just left of it, inside the card's margin: the card's colour.
      const QPoint beside(placed.left() - 6, placed.center().y());
      EXPECT_EQ(drawn.pixelColor(beside).rgb(), picker->surfaceColor().rgb()) << part->objectName().toStdString();
    }
    OverlayHost::of(scope.get())->closeTop();
    ASSERT_TRUE(eventually([&] { return topSheet<SubjectModal>() == nullptr; }));

    // A low window, so that the page scrolls.
    scope->resize(1280, 420);
    ASSERT_TRUE(settled(scope.get()));
    auto* area = router->currentPage()->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    ASSERT_GT(area->verticalScrollBar()->maximum(), 0);
    const int scrolled = area->verticalScrollBar()->maximum();
    area->verticalScrollBar()->setValue(scrolled);
    auto* tile = find<QWidget>(dark ? "practiceTile" : "fullTile");
    ASSERT_NE(tile, nullptr);
    tap(tile);
    ASSERT_TRUE(eventually([&] { return find<QWidget>("fullTile") != tile && find<QWidget>("practiceTile") != tile; }));
    EXPECT_EQ(router->currentPage()->findChild<QScrollArea*>()->verticalScrollBar()->value(), scrolled);
  }
}

TEST_F(SetupPageTest, CustomCountsFollowTheViewsToTheInstructionPage) {
  signInMember();
  auto* page = qobject_cast<CustomSimulatorPageDesktop*>(open(QStringLiteral("/custom/simulator-page")));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->proceedButton()->isDisabled());
  QTest::keyClicks(page->searchField()->lineEdit(), QStringLiteral("MATH"));
  QStringList titles;
  for (const Subject& subject : page->filteredSubjects()) titles.append(subject.title());
  EXPECT_EQ(titles.join(',').toStdString(), std::string("Mathematics,Further Mathematics"));
  page->searchField()->lineEdit()->selectAll();
  QTest::keyClick(page->searchField()->lineEdit(), Qt::Key_Backspace);
  EXPECT_EQ(page->filteredSubjects().size(), 37);

  for (qint64 id : {bank::maths, bank::biology}) {
    // A tick rebuilds the list: the student taps the next row once it shows.
    QWidget* row = nullptr;
    ASSERT_TRUE(eventually([&] {
      row = page->findChild<QWidget*>(QStringLiteral("subjectCheck_%1").arg(id));
      return row && row->isVisible();
    }));
    tap(row);
  }
  ASSERT_FALSE(page->proceedButton()->isDisabled());
  auto* biology = page->findChild<QComboBox*>(QStringLiteral("questionCount_%1").arg(bank::biology));
  ASSERT_NE(biology, nullptr);
  EXPECT_EQ(biology->currentText(), QStringLiteral("5"));
  // Choosing 20 from the drop-down, as the student does.
  const int twenty = biology->findData(20);
  biology->setCurrentIndex(twenty);
  emit biology->activated(twenty);
  EXPECT_EQ(classroom->setUp().questionCount(bank::biology), 20);

  tap(page->proceedButton());
  ASSERT_EQ(router->currentRouteName(), QStringLiteral("custom-setup"));
  tap(find<Button>("proceedButton"));
  ASSERT_EQ(router->currentRouteName(), QStringLiteral("custom-instruction"));
  QWidget* instruction = router->currentPage();
  EXPECT_EQ(labels(instruction, "questionTypeValue"), QStringList{"All"});
  EXPECT_EQ(labels(instruction, "durationValue"), QStringList{"0 Hour 35 Minutes"});
  EXPECT_EQ(labels(instruction, "totalValue"), QStringList{"25 Questions"});
  EXPECT_EQ(labels(instruction, "subjectCount"), (QStringList{"5", "20"}));
}

class InstructionGateTest : public SetupPageTest {
 protected:
  void chooseJamb() {
    for (qint64 id : {bank::maths, bank::chemistry, bank::physics}) classroom->addSubject(bank::subject(id));
  }
  InstructionPage* page() { return qobject_cast<InstructionPage*>(router->currentPage()); }
};

TEST_F(InstructionGateTest, SignInFromTheSheetThenProceedPreparesAndOpensTheExam) {
  seed(bank::usualBank());
  chooseJamb();
  ASSERT_TRUE(awaitTask(users->createSystemUser(QStringLiteral("Ada"), QStringLiteral("Obi"), QStringLiteral("ada"),
                                                QStringLiteral("secret"))));
  open(QStringLiteral("/jamb/instruction"));
  EXPECT_EQ(labels(page(), "subjectLine").size(), 4);  // English first, then the three
  EXPECT_EQ(labels(page(), "allYears"), QStringList{"All years"});
  EXPECT_EQ(page()->findChild<UserCard*>(), nullptr);

  // Nobody signed in: only the sign-in sheet opens; nothing is asked of the question holder.
  tap(page()->proceedButton());
  auto* signIn = topSheet<LoginToSystemUserModal>();
  ASSERT_NE(signIn, nullptr);
  EXPECT_TRUE(std::holds_alternative<QuestionInitial>(questionBloc->state()));
  signIn->findChild<AuthField*>(QStringLiteral("usernameField"))->setText(QStringLiteral("ada"));
  signIn->findChild<AuthField*>(QStringLiteral("passwordField"))->setText(QStringLiteral("secret"));
  signIn->submit();
  ASSERT_TRUE(eventually([&] { return page()->findChild<UserCard*>() != nullptr; }));
  ASSERT_TRUE(eventually([&] { return topSheet<LoginToSystemUserModal>() == nullptr; }));

  // The second press starts the exam; a double click starts nothing more.
  QStringList texts;
  tap(page()->proceedButton());
  QuestionLoadingModal* sheet = topSheet<QuestionLoadingModal>();
  ASSERT_NE(sheet, nullptr);
  texts.append(sheet->text());
  QObject::connect(questionBloc.get(), &StateNotifier::changed, sheet, [&] { texts.append(sheet->text()); });
  tap(page()->proceedButton());
  EXPECT_EQ(OverlayHost::of(scope.get())->sheets().size(), 1u);

  ASSERT_TRUE(eventually([&] { return router->currentRouteName() == QStringLiteral("exam-session"); }));
  EXPECT_EQ(topSheet<QuestionLoadingModal>(), nullptr);  // closed before the exam page opened
  EXPECT_EQ(texts.join(',').toStdString(), std::string("Loading..,Questions Loaded,Preparing Test,Get Ready!"));
  ASSERT_NE(exam->exam(), nullptr);
  EXPECT_EQ(exam->exam()->selectedSubject.value_or(QList<Subject>()).size(), 4);
}

// The three pages start an exam the one same way: the exam rules on show, and a guest (no member,
// no system user signed in) is sent to the system-user sign-in sheet; no questions are asked for.
TEST_F(InstructionGateTest, EveryPageShowsTheRulesAndSendsAGuestToTheSystemUserSignIn) {
  struct Case {
    const char* location;
    std::function<void(ClassroomCubit&)> choose;
  };
  const Case cases[] = {
      {"/jamb/instruction",
       [](ClassroomCubit& c) {
         c.setSimulator(Simulator::jamb);
         for (qint64 id : {bank::maths, bank::chemistry, bank::physics}) c.addSubject(bank::subject(id));
       }},
      {"/waec-neco/instruction",
       [](ClassroomCubit& c) {
         c.setSimulator(Simulator::waec);
         c.addSubject(bank::subject(bank::maths));
         c.setMode(c.setUp().waecNecoPracticeMode());
       }},
      {"/custom/instruction",
       [](ClassroomCubit& c) {
         c.setSimulator(Simulator::custom);
         c.toggleCustomSubject(bank::subject(bank::maths));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    classroom = std::make_shared<ClassroomCubit>();
    c.choose(*classroom);
    open(QString::fromLatin1(c.location));
    ASSERT_NE(page(), nullptr);
    ASSERT_FALSE(std::holds_alternative<AuthSuccess>(authBloc->state()));
    int rules = 0;
    for (InstructionWidget* widget : page()->findChildren<InstructionWidget*>()) rules += widget->isVisible();
    EXPECT_EQ(rules, 1);
    ASSERT_FALSE(page()->proceedButton()->isDisabled());
    tap(page()->proceedButton());
    EXPECT_NE(topSheet<LoginToSystemUserModal>(), nullptr);
    EXPECT_TRUE(std::holds_alternative<QuestionInitial>(questionBloc->state()));
  }
}

// The custom test's instruction page with its rules, at 1280 x 720, light and dark: saved and looked at.
TEST_F(InstructionGateTest, TheCustomPageReadsInBothLooks) {
  const AppPaletteGuard restore;
  classroom->setSimulator(Simulator::custom);
  for (qint64 id : {bank::maths, bank::biology}) classroom->toggleCustomSubject(bank::subject(id));
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    open(QStringLiteral("/custom/instruction"));
    scope->setStyleSheet(theme.styleSheet);
    scope->resize(1280, 720);
    ASSERT_TRUE(settled(scope.get()));
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/");
    QDir().mkpath(folder);
    ASSERT_TRUE(scope->grab().toImage().save(folder +
                                             QStringLiteral("custom-instruction-%1.png").arg(dark ? "dark" : "light")));
    const std::vector<LookFinding> findings = lookCheck(scope.get());
    EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
  }
}

// The signed-in system user's card on the JAMB instruction page, on the desktop sizes, light and
// dark: the grey user name and "change Account" read on the card. Saved and looked at.
TEST_F(InstructionGateTest, TheSystemUsersCardReadsInBothLooks) {
  const AppPaletteGuard restore;
  chooseJamb();
  SystemUserEntity user;
  user.id = 1;
  user.firstName = QStringLiteral("Ada");
  user.lastName = QStringLiteral("Obi");
  user.username = QStringLiteral("ada.obi");
  systemUser->systemUserLoggedIn(user);
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/");
  QDir().mkpath(folder);
  for (const QSize size : {QSize(1280, 720), QSize(1366, 768)}) {
    for (const bool dark : {false, true}) {
      const QString name =
          QStringLiteral("system-user-card-%1x%2-%3").arg(size.width()).arg(size.height()).arg(dark ? "dark" : "light");
      SCOPED_TRACE(name.toStdString());
      const ThemeData theme = AppTheme::theme(dark);
      QApplication::setPalette(theme.palette);
      open(QStringLiteral("/jamb/instruction"));
      scope->setStyleSheet(theme.styleSheet);
      scope->resize(size);
      ASSERT_TRUE(settled(scope.get()));
      auto* card = page()->findChild<UserCard*>();
      ASSERT_NE(card, nullptr);
      ASSERT_TRUE(card->isVisible());
      ASSERT_TRUE(scope->grab().toImage().save(folder + name + QStringLiteral(".png")));
      const std::vector<LookFinding> findings = lookCheck(scope.get());
      EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
    }
  }
}

TEST_F(InstructionGateTest, AFailedPreparationShowsWhyAndTheSheetCanBeClosed) {
  chooseJamb();  // the bank stays empty and the service cannot be reached
  SystemUserEntity user;
  user.id = 1;
  user.username = QStringLiteral("ada");
  systemUser->systemUserLoggedIn(user);
  open(QStringLiteral("/jamb/instruction"));
  ASSERT_NE(page()->findChild<UserCard*>(), nullptr);
  tap(page()->proceedButton());
  QuestionLoadingModal* sheet = topSheet<QuestionLoadingModal>();
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<QuestionError>(questionBloc->state()); }));
  EXPECT_EQ(sheet->text(), std::get<QuestionError>(questionBloc->state()).message);
  EXPECT_FALSE(sheet->text().isEmpty());
  ASSERT_TRUE(sheet->closeButton()->isVisibleTo(sheet));
  sheet->closeButton()->click();
  EXPECT_TRUE(eventually([&] { return topSheet<QuestionLoadingModal>() == nullptr; }));
  EXPECT_EQ(router->currentRouteName(), QStringLiteral("jamb-instruction"));
}

// A draw that fails (the passages' table is gone) leaves the card empty, as the state holder's
// failure text is for the debug console only; Close is the way out.
TEST_F(InstructionGateTest, AFailedDrawShowsAnEmptyCardAndTheSheetCanBeClosed) {
  seed(bank::usualBank());
  awaitTask(shared()->customStatement(QStringLiteral("ALTER TABLE question_ref RENAME TO question_ref_away")));
  chooseJamb();
  SystemUserEntity user;
  user.id = 1;
  user.username = QStringLiteral("ada");
  systemUser->systemUserLoggedIn(user);
  open(QStringLiteral("/jamb/instruction"));
  tap(page()->proceedButton());
  QuestionLoadingModal* sheet = topSheet<QuestionLoadingModal>();
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<QuestionError>(questionBloc->state()); }));
  EXPECT_EQ(sheet->text(), QString());
  ASSERT_TRUE(sheet->closeButton()->isVisibleTo(sheet));
  sheet->closeButton()->click();
  EXPECT_TRUE(eventually([&] { return topSheet<QuestionLoadingModal>() == nullptr; }));
  EXPECT_EQ(router->currentRouteName(), QStringLiteral("jamb-instruction"));
}

TEST_F(InstructionGateTest, AStalledStarterDownloadFailsAfterTheTimeoutAndThePageIsUsableAgain) {
  ShortInactivity shortTimeout;
  FakeService service;
  service.on("GET", "/api/classroom/new_question", FakeReply::stalled());
  address.reset();
  address.emplace(QString::fromStdString(service.baseUrl()));
  chooseJamb();  // the bank is empty: the start fetches the starter set from the service
  SystemUserEntity user;
  user.id = 1;
  user.username = QStringLiteral("ada");
  systemUser->systemUserLoggedIn(user);
  open(QStringLiteral("/jamb/instruction"));

  tap(page()->proceedButton());
  QuestionLoadingModal* sheet = topSheet<QuestionLoadingModal>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->text(), QStringLiteral("Loading.."));
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<QuestionError>(questionBloc->state()); }));
  EXPECT_EQ(sheet->text(), QStringLiteral("No internet connection"));
  EXPECT_EQ(service.requestCount(), 1u);
  ASSERT_TRUE(sheet->closeButton()->isVisibleTo(sheet));
  sheet->closeButton()->click();
  ASSERT_TRUE(eventually([&] { return topSheet<QuestionLoadingModal>() == nullptr; }));

  // Once the sheet has gone the page takes the next start: a new preparation begins.
  EXPECT_EQ(router->currentRouteName(), QStringLiteral("jamb-instruction"));
  QPointer<QuestionLoadingModal> closing(sheet);
  ASSERT_TRUE(eventually([&] { return closing.isNull(); }));
  tap(page()->proceedButton());
  EXPECT_NE(topSheet<QuestionLoadingModal>(), nullptr);
  EXPECT_TRUE(eventually([&] { return service.requestCount() == 2u; }));
}

}  // namespace setup_pages_test
}  // namespace setup
