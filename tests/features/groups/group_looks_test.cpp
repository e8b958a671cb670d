// The group directory, its filter sheet and the create-group page as a student sees them at
// 1280 x 720, light and dark: written to <build>/screenshots/ and looked at by the look check.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "core/common/widgets/choice/searchable_choice_dropdown.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/modal/filter_group_modal.h"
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
#include "support/test_paths.h"

namespace group_looks_test {

void shoot(GroupRig& rig, const QString& name, bool dark) {
  // Sheets slide in; what is judged is where they come to rest, later on a slow (sanitised) run.
  QTest::qWait(OverlayHost::kSideSheetSlideMs + 200);
  std::vector<LookFinding> findings;
  QTest::qWaitFor(
      [&] {
        findings = lookCheck(rig.window.get());
        return findings.empty();
      },
      5000);
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  QDir().mkpath(folder);
  ASSERT_TRUE(rig.window->grab().toImage().save(folder + name +
                                                (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"))));
  EXPECT_TRUE(findings.empty()) << name.toStdString() << ": " << describe(findings).toStdString();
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

TEST(GroupLooks, DirectoryFilterAndCreateReadLightAndDark) {
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    GroupRig rig;
    servePictures(rig.service);
    rig.window->setStyleSheet(theme.styleSheet);
    rig.router->go(QStringLiteral("/groups"));
    auto* layout = rig.window->findChild<GroupsPageLayout*>();
    ASSERT_NE(layout, nullptr);
    GroupsDesktop* directory = layout->directory();
    ASSERT_TRUE(eventually([&] { return directory->listView()->phase() == StatusListView::Phase::content; }));
    ASSERT_TRUE(eventually([&] {
      for (GroupCardBase* card : directory->findChildren<GroupCardBase*>())
        if (card->isVisible() && card->picture()->status() == NetworkImage::Status::loading) return false;
      return !directory->findChildren<GroupCardBase*>().isEmpty();
    }));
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

}  // namespace group_looks_test
