// The group directory, its filter sheet and the create-group page as a student sees them at
// 1280 x 720, light and dark: written to <build>/screenshots/ and looked at by the look check.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>

#include "core/common/widgets/choice/searchable_choice_dropdown.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/modal/filters/filter_group_modal.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/theme/app_theme.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/groups/presentation/pages/create_group.h"
#include "features/groups/presentation/pages/groups_desktop.h"
#include "features/groups/presentation/pages/groups_page_layout.h"
#include "features/groups/presentation/widgets/group_card.h"
#include "group_rig.h"
#include "support/app_palette_guard.h"
#include "support/look_check.h"
#include "support/settle.h"
#include "support/test_paths.h"

namespace group_looks_test {

void shoot(GroupRig& rig, const QString& name, bool dark) {
  // Sheets slide in; what is judged is where they come to rest, later on a slow (sanitised) run.
  ASSERT_TRUE(atRest(rig.window.get())) << name.toStdString() << ": still moving";
  // The pictures arrive from the service meanwhile; the findings are of the page once they are in.
  std::vector<LookFinding> findings;
  const bool clean = QTest::qWaitFor(
      [&] {
        findings = lookCheck(rig.window.get());
        return findings.empty();
      },
      20000);
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  QDir().mkpath(folder);
  ASSERT_TRUE(rig.window->grab().toImage().save(folder + name +
                                                (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"))));
  EXPECT_TRUE(clean) << name.toStdString() << ": " << describe(findings).toStdString();
}

// The demo groups' pictures, as the demo service serves them.
void servePictures(FakeService& service) {
  const QString folder = QString::fromUtf8(sourceFolder()) + QStringLiteral("/tools/fake_service/data/storage/groups");
  for (QDirIterator it(folder, {QStringLiteral("*.png")}, QDir::Files); it.hasNext();) {
    QFile file(it.next());
    if (!file.open(QIODevice::ReadOnly)) continue;
    service.on("GET", "/storage/groups/" + file.fileName().section(QLatin1Char('/'), -1).toStdString(),
               FakeReply::text(200, file.readAll().toStdString(), "image/png"));
  }
}

// The directory's route in the look, its cards' pictures loaded.
GroupsDesktop* directoryInLook(GroupRig& rig, const ThemeData& theme) {
  servePictures(rig.service);
  rig.window->setStyleSheet(theme.styleSheet);
  rig.router->go(QStringLiteral("/groups"));
  auto* layout = rig.window->findChild<GroupsPageLayout*>();
  if (!layout) return nullptr;
  GroupsDesktop* directory = layout->directory();
  const bool loaded = eventually([&] {
    for (GroupCardBase* card : directory->findChildren<GroupCardBase*>())
      if (card->isVisible() && card->picture()->status() == NetworkImage::Status::loading) return false;
    return !directory->findChildren<GroupCardBase*>().isEmpty();
  });
  return loaded ? directory : nullptr;
}

TEST(GroupLooks, DirectoryFilterAndCreateReadLightAndDark) {
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    GroupRig rig;
    GroupsDesktop* directory = directoryInLook(rig, theme);
    ASSERT_NE(directory, nullptr);
    ASSERT_EQ(directory->listView()->phase(), StatusListView::Phase::content);
    shoot(rig, QStringLiteral("groups-directory"), dark);

    directory->showFilterModal();
    ASSERT_TRUE(eventually([&] { return !rig.filter->current().institutions.isEmpty(); }));
    shoot(rig, QStringLiteral("groups-filter"), dark);
    emit directory->filterSheet()->closeRequested();
    ASSERT_TRUE(eventually([&] { return rig.top() == nullptr; }));

    groups::CreateGroup* page = groups::CreateGroup::open(directory);
    ASSERT_TRUE(eventually([&] { return rig.top() == page && page->institutionField()->isVisible(); }));
    page->titleField()->setText(QStringLiteral("Chemistry Night Class"));
    shoot(rig, QStringLiteral("groups-create"), dark);
  }
}

// The label on show in `pane` that says `text`, or null.
QLabel* shownLabel(QWidget* pane, const QString& text) {
  for (QLabel* label : pane->findChildren<QLabel*>())
    if (label->isVisible() && label->text() == text) return label;
  return nullptr;
}

// The directory's own route leaves no empty right half: at 1280 x 720 and 1366 x 768, light and
// dark, the pane beside the list says in its middle to choose a group there; an opened group takes
// its place.
TEST(GroupLooks, ThePaneBesideTheDirectorySaysWhatToDoUntilAGroupIsOpened) {
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    GroupRig rig;
    GroupsDesktop* directory = directoryInLook(rig, theme);
    ASSERT_NE(directory, nullptr);
    auto* layout = rig.window->findChild<GroupsPageLayout*>();
    for (const QSize size : {QSize(1280, 720), QSize(1366, 768)}) {
      SCOPED_TRACE(size.width());
      rig.window->resize(size);
      ASSERT_TRUE(settled(rig.window.get()));
      QWidget* pane = layout->child();
      QLabel* title = shownLabel(pane, QStringLiteral("Select a group"));
      ASSERT_NE(title, nullptr);
      EXPECT_NE(
          shownLabel(pane, QStringLiteral("Choose a group from the list on the left to open it here, or start your own "
                                          "with Create Group.")),
          nullptr);
      const QPoint centre = title->mapTo(pane, title->rect().center());
      EXPECT_LE(std::abs(centre.x() - pane->width() / 2), 2);
      EXPECT_GT(centre.y(), pane->height() / 4);
      EXPECT_LT(centre.y(), pane->height() * 3 / 4);
      shoot(rig, QStringLiteral("groups-directory-pane-%1x%2").arg(size.width()).arg(size.height()), dark);
    }
    // Opening a group puts its page in the pane.
    GroupCardBase* card = directory->findChildren<GroupCardBase*>().first();
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_TRUE(eventually([&] { return rig.router->currentRouteName() == QStringLiteral("groups-main"); }));
    QWidget* opened = rig.router->currentPage();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(shownLabel(opened->parentWidget(), QStringLiteral("Select a group")), nullptr);
  }
}

}  // namespace group_looks_test
