// The quick-link sheets over the real quick-link holder (a preference file in a temporary folder)
// and the real customisation holder: the rows and counter as stored, the limit dialog, rows of
// switched-off features that keep their places for taps and drags, and the close button.

#include "features/home/presentation/widgets/quick_links_modal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "core/common/widgets/cards/quick_link_cards.h"
#include "core/common/widgets/lists/reorderable_column.h"
#include "core/common/widgets/modal/alert_modal.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/storage/settings_preference_store.h"
#include "core/theme/app_theme.h"
#include "core/utils/mobile_app_featured.h"
#include "features/home/presentation/cubit/quick_link_cubit.h"
#include "support/app_palette_guard.h"
#include "support/customization_holder.h"
#include "support/eventually.h"
#include "support/look_check.h"
#include "support/settle.h"
#include "support/temp_dir.h"

namespace quick_links_modal_test {

struct SheetRig {
  TestDir dir;
  std::shared_ptr<QuickLinkCubit> links =
      std::make_shared<QuickLinkCubit>(std::make_shared<SettingsPreferenceStore>(dir.filePath("preferences.ini")));
  std::shared_ptr<AppCustomizationCubit> customization = makeCustomizationHolder();
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QWidget* page = nullptr;

  SheetRig() {
    auto held = links;
    auto custom = customization;
    auto* scope =
        new ProviderScope(std::vector<Provider>{Provider::of<QuickLinkCubit>([held] { return held; }),
                                                Provider::of<AppCustomizationCubit>([custom] { return custom; })},
                          nullptr, window.get());
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scope);
    page = new QWidget(scope);
    scope->setChild(page);
    window->resize(1280, 720);
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
  }
  ~SheetRig() {
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  template <class Sheet>
  Sheet* open() {
    Sheet* sheet = Sheet::open(page);
    EXPECT_TRUE(settled(window.get()));
    return sheet;
  }

  // The ticks of the rows on show, in order: "+" ticked, "-" not.
  static QString ticks(QuickLinksSheet* sheet) {
    QString out;
    for (int i = 0; i < sheet->rows()->count(); ++i) {
      QWidget* row = sheet->row(i);
      if (!row->isVisibleTo(sheet)) continue;
      out += row->findChild<CustomizeCard*>()->isSelected() ? QLatin1Char('+') : QLatin1Char('-');
    }
    return out;
  }
  static QStringList labels(QuickLinksSheet* sheet) {
    QStringList out;
    for (int i = 0; i < sheet->rows()->count(); ++i)
      if (sheet->row(i)->isVisibleTo(sheet)) out << sheet->row(i)->findChild<CustomizeCard*>()->label();
    return out;
  }
  static void tapRow(QuickLinksSheet* sheet, int index) {
    QWidget* card = sheet->row(index)->findChild<CustomizeCard*>();
    QWidget* entry = card->parentWidget();
    QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(40, entry->height() / 2));
    ASSERT_TRUE(settled(sheet->window()));  // the rebuilt rows show on a later turn of the event loop
  }
  // Drags row `from` by its handle to just above row `before`, or under the last row (-1).
  static void dragRow(QuickLinksSheet* sheet, int from, int before) {
    ReorderableColumn* column = sheet->rows();
    QWidget* handle = column->handle(from);
    int y = 0;
    if (before >= 0) {
      y = column->row(before)->geometry().top() + 2;
    } else {
      for (int i = 0; i < column->count(); ++i)
        if (column->row(i)->isVisibleTo(column)) y = column->row(i)->geometry().bottom() - 2;
    }
    const QPoint target = handle->mapFrom(column, QPoint(handle->mapTo(column, QPoint(20, 20)).x(), y));
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(handle, target);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, target);
    ASSERT_TRUE(settled(sheet->window()));
  }
  bool alertShown() const {
    for (AlertModal* alert : window->findChildren<AlertModal*>())
      if (alert->isVisible()) return true;
    return false;
  }
  void dismissAlert() {
    for (AlertModal* alert : window->findChildren<AlertModal*>())
      if (alert->isVisible()) OverlayHost::of(window.get())->close(alert);
    ASSERT_TRUE(settled(window.get()));
  }
};

TEST(QuickLinksModal, NothingStoredShowsNineRowsFourOfFourAndAnUntickedTapOnlyWarns) {
  SheetRig rig;
  QuickLinksModal* sheet = rig.open<QuickLinksModal>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->width(), QuickLinksSheet::kWidth);
  EXPECT_EQ(sheet->height(), qRound(720 * QuickLinksSheet::kHeight));
  EXPECT_EQ(SheetRig::ticks(sheet), "++++-----");
  EXPECT_EQ(sheet->counter()->text(), "4 of 4");
  SheetRig::tapRow(sheet, 5);
  EXPECT_TRUE(rig.alertShown());
  EXPECT_EQ(SheetRig::ticks(sheet), "++++-----");
  rig.dismissAlert();

  // Unticking at four leaves three and shows no dialog; the fourth tick shows it at once.
  SheetRig::tapRow(sheet, 0);
  EXPECT_EQ(sheet->counter()->text(), "3 of 4");
  EXPECT_FALSE(rig.alertShown());
  SheetRig::tapRow(sheet, 5);
  EXPECT_EQ(SheetRig::ticks(sheet), "-+++-+---");
  EXPECT_EQ(sheet->counter()->text(), "4 of 4");
  EXPECT_TRUE(rig.alertShown());
  rig.dismissAlert();

  // Dragged to the very end, the row is last, and the holder keeps it there after a reload.
  SheetRig::dragRow(sheet, 0, -1);
  EXPECT_EQ(SheetRig::labels(sheet).last(), "Study Past Question");
  rig.links->getLinks();
  EXPECT_EQ(rig.links->current().items.last().id, 1);
}

TEST(QuickLinksModal, ASwitchedOffFeatureHidesItsRowWhileTapsAndDragsKeepTheirEntries) {
  SheetRig rig;
  switchOff(*rig.customization, {value(MobileAppFeatured::kelvoraStore)});
  QuickLinksModal* sheet = rig.open<QuickLinksModal>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_FALSE(SheetRig::labels(sheet).contains("Kelvora Store"));
  EXPECT_EQ(SheetRig::labels(sheet).size(), 8);
  // The row at position 2 is Video Lessons, whatever is hidden above it.
  SheetRig::tapRow(sheet, 2);
  EXPECT_FALSE(rig.links->current().items[2].isSelected);
  EXPECT_EQ(rig.links->current().items[2].id, 3);
  // Dragged above Novels (position 3), Study Past Question lands just before it, after the store.
  SheetRig::dragRow(sheet, 0, 3);
  QList<int> ids;
  for (const QuickModel& item : rig.links->current().items) ids << item.id;
  EXPECT_EQ(ids, (QList<int>{2, 3, 1, 4, 9, 5, 6, 7, 8}));
  // Switched on again, the store's row comes back in its place.
  switchOff(*rig.customization, {});
  EXPECT_TRUE(eventually([&] { return SheetRig::labels(sheet).value(0) == QStringLiteral("Kelvora Store"); }));
}

TEST(SimulatorQuickLinksModal, TwoOfTwoAndTheWaecSimulatorSwitchedOffHidesOnlyItsRow) {
  SheetRig rig;
  switchOff(*rig.customization, {value(MobileAppFeatured::waecSimulator)});
  SimulatorQuickLinksModal* sheet = rig.open<SimulatorQuickLinksModal>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->counter()->text(), "2 of 2");
  EXPECT_EQ(sheet->rows()->count(), 5);
  EXPECT_EQ(SheetRig::labels(sheet).size(), 4);
  EXPECT_FALSE(sheet->row(2)->isVisibleTo(sheet));
  SheetRig::tapRow(sheet, 3);
  EXPECT_TRUE(rig.alertShown());
  EXPECT_EQ(rig.links->sCount(), 2);
  rig.dismissAlert();

  // The close button closes the sheet.
  QWidget* close = nullptr;
  for (QWidget* child : sheet->findChildren<QWidget*>())
    if (QString(child->metaObject()->className()) == QLatin1String("Close")) close = child;
  ASSERT_NE(close, nullptr);
  QPointer<SimulatorQuickLinksModal> shown(sheet);
  QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
  EXPECT_TRUE(eventually([&] { return !shown || !shown->isVisible(); }));
}

// Both sheets over a page at 1280 x 720, light and dark, saved to <build>/screenshots and looked at.
TEST(QuickLinksModal, BothSheetsReadWellInBothLooks) {
  const AppPaletteGuard restore;
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/");
  QDir().mkpath(folder);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData& theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    for (const bool simulators : {false, true}) {
      SheetRig rig;
      rig.window->setStyleSheet(theme.styleSheet);
      if (simulators)
        rig.open<SimulatorQuickLinksModal>();
      else
        rig.open<QuickLinksModal>();
      const QString name = simulators ? QStringLiteral("quick-links-simulators") : QStringLiteral("quick-links-sheet");
      rig.window->grab().save(folder + QStringLiteral("%1-%2.png").arg(name, dark ? "dark" : "light"));
      const std::vector<LookFinding> findings = lookCheck(rig.window.get());
      EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
    }
  }
}

}  // namespace quick_links_modal_test
