// The status list view at a student's 1280 x 720 in the light and the dark look, written to
// <build>/screenshots/ for people to look at and looked at by the look check: its rows with the
// foot row, a refresh under way, the offline page and the empty view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <functional>

#include "core/common/widgets/furniture/list_action.h"
#include "core/common/widgets/lists/pull_to_refresh.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/theme/app_theme.h"
#include "core/utils/text_styles.h"
#include "support/app_palette_guard.h"
#include "support/look_check.h"
#include "support/settle.h"
#include "support/test_paths.h"

namespace status_list_view_look_test {

// Builds the three row scenes; the foot and message are what differ between them. Heading, spacing
// and row builder are all set before showRows(), and the list is then taken to its end, because
// the foot row stands below all 30 rows and would otherwise be outside the picture.
void showGroups(StatusListView& view, StatusListView::Foot foot, const QString& message = {}) {
  auto* heading = new QLabel(QStringLiteral("Find Groups"));
  heading->setObjectName(QStringLiteral("heading"));
  heading->setFont(textDisplaySm(&view).font);
  heading->setContentsMargins(16, 16, 16, 8);
  view.setHeading(heading);
  view.setRowSpacing(8);
  view.setRowBuilder([](int row) {
    // The numbers vary the text from row to row: row 0 reads "study group 1" with 40 Members, row
    // 29 "study group 30" with 40 + 29 * 7 = 243 Members.
    auto* action = new ListAction(QStringLiteral("WAEC Mathematics study group %1").arg(row + 1),
                                  QStringLiteral("%1 Members").arg(40 + row * 7), [] {});
    action->setObjectName(QStringLiteral("groupRow"));
    return action;
  });
  view.showRows(30, foot, message);
  // The scroll bar's maximum comes from the laid out rows, so it is read after the view has
  // settled; read earlier, it could stop short of the foot row.
  ASSERT_TRUE(settled(view.window()));
  QScrollBar* bar = view.list()->verticalScrollBar();
  bar->setValue(bar->maximum());
}

TEST(StatusListViewLook, RowsFootOfflineAndEmptyReadInBothLooks) {
  const std::vector<std::pair<QString, std::function<void(StatusListView&)>>> scenes{
      {"rows-end", [](StatusListView& v) { showGroups(v, StatusListView::Foot::end); }},
      {"rows-failed-page",
       [](StatusListView& v) {
         showGroups(v, StatusListView::Foot::failed, QStringLiteral("No internet connection"));
       }},
      {"refreshing",
       [](StatusListView& v) {
         showGroups(v, StatusListView::Foot::loading);
         // showGroups() leaves the list at its end, so it goes back to the top before the refresh
         // starts. Nothing here calls finishRefresh(), so the refresh is still under way when the
         // picture is taken.
         v.list()->verticalScrollBar()->setValue(0);
         v.enablePullToRefresh(std::chrono::milliseconds(0))->refresh();
       }},
      {"offline", [](StatusListView& v) { v.showFailure(QStringLiteral("No internet connection")); }},
      {"empty",
       [](StatusListView& v) {
         v.setEmptyBox(QStringLiteral("Oops! No Groups Found"),
                       QStringLiteral("We couldn\u2019t find any groups matching your search criteria. Try adjusting "
                                      "your search terms or check back later."));
         v.showEmpty();
       }},
  };
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots");
  ASSERT_TRUE(QDir().mkpath(folder));
  AppPaletteGuard palette;
  std::vector<LookFinding> findings;
  // Five scenes in two looks give ten pictures, each of a window and a view made anew, so no scene
  // inherits the rows or the scroll position of the one before.
  for (const bool dark : {false, true}) {
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    for (const auto& [name, show] : scenes) {
      SCOPED_TRACE(name.toStdString());
      QWidget window;
      window.setPalette(theme.palette);
      window.setFont(theme.font);
      window.setStyleSheet(theme.styleSheet);
      window.setAutoFillBackground(true);
      auto* column = new QVBoxLayout(&window);
      column->setContentsMargins(0, 0, 0, 0);
      auto* view = new StatusListView;
      column->addWidget(view);
      window.resize(1280, 720);
      window.show();
      // The view has its real 1280 x 720 before the scene fills it; the second wait below lets the
      // scene's own changes reach the screen before the grab.
      ASSERT_TRUE(settled(&window));
      show(*view);
      ASSERT_TRUE(settled(&window));
      const QString path = folder + QStringLiteral("/status-list-%1-%2.png").arg(name, dark ? "dark" : "light");
      EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
      // Wrapped text gets the height its lines take at the width it is given: none cut off.
      for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || !label->wordWrap() || label->text().isEmpty()) continue;
        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
            << label->objectName().toStdString() << ": " << label->text().toStdString();
      }
      // Taken by value, since the scene and look are added to its detail. Findings are gathered
      // and reported once after the loops, so one failure names all the scenes concerned.
      for (LookFinding found : lookCheck(&window)) {
        found.detail += QStringLiteral(", %1 %2").arg(name, dark ? "dark" : "light");
        findings.push_back(found);
      }
    }
  }
  EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
}

}  // namespace status_list_view_look_test
