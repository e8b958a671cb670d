// How the system-users page looks where the program's frame holds it, at the windows of a school's
// PCs in both looks: the table's marks and action icons read on the dark table too, and the
// floating add button lies over neither the table nor the note.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/sidebars/sidebar.h"
#include "core/theme/app_theme.h"
#include "features/main/presentation/pages/desktop/desktop_main_page.h"
#include "features/system_user/presentation/pages/system_users_page.h"
#include "support/app_palette_guard.h"
#include "support/eventually.h"
#include "support/look_check.h"
#include "support/look_verdict.h"
#include "support/settle.h"
#include "support/test_paths.h"
#include "system_user_fixture.h"

namespace system_users_looks_test {

// The room the frame leaves its page below the header and beside the sidebar, in a window of `size`.
QSize pageRoom(QSize size) { return size - QSize(Sidebar::kWidth, DesktopMainPage::kHeaderHeight); }

QRect inWindowOf(const QWidget* widget) { return {widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()}; }

// The colour a glyph button draws its glyph in: the most opaque pixel of its icon.
QColor glyphInk(const QToolButton* button) {
  const QImage icon = button->icon().pixmap(button->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
  QColor ink;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x)
      if (const QColor pixel = icon.pixelColor(x, y); !ink.isValid() || pixel.alpha() > ink.alpha()) ink = pixel;
  ink.setAlpha(255);
  return ink;
}

class SystemUsersLooks : public SystemUserStoreTest {
 protected:
  void SetUp() override { bloc_ = systemUserBloc(); }
  void TearDown() override { window_.reset(); }

  // The page alone in a window, as the frame's content area holds it, listing two users: Ada,
  // signed in, and Bob.
  void open() {
    create("ada");
    create("bob");
    ASSERT_TRUE(login("ada", "secret").has_value());
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    page_ = new SystemUsersPage(window_.get(), SystemUserViews{bloc_, nullptr});
    layout->addWidget(page_);
    window_->resize(pageRoom(QSize(1280, 720)));
    window_->show();
    ASSERT_TRUE(eventually([&] { return page_->table() && page_->table()->rowCount() == 2; }));
  }
  // The page as the frame holds it in a window of `size`, at rest.
  void showAt(QSize size) {
    window_->resize(pageRoom(size));
    ASSERT_TRUE(settled(window_.get()));
  }

  std::shared_ptr<SystemUserBloc> bloc_;
  std::unique_ptr<QWidget> window_;
  SystemUsersPage* page_ = nullptr;
};

const QSize kWindows[] = {{1280, 720}, {1024, 600}};

TEST_F(SystemUsersLooks, TheMarksAndGlyphsReadOnTheTableInBothLooks) {
  const AppPaletteGuard restore;
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  QDir().mkpath(folder);
  // Opened in the light look, then switched to the dark one while on show.
  ASSERT_NO_FATAL_FAILURE(open());
  for (const bool dark : {false, true}) {
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    window_->setStyleSheet(theme.styleSheet);
    for (const QSize window : kWindows) {
      const QString name = QStringLiteral("system-users-%1x%2-%3")
                               .arg(window.width())
                               .arg(window.height())
                               .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
      SCOPED_TRACE(name.toStdString());
      ASSERT_NO_FATAL_FAILURE(showAt(window));
      ASSERT_TRUE(window_->grab().save(folder + name + QStringLiteral(".png")));
      EXPECT_EQ(lookVerdict(window_.get(), name).toStdString(), "");
      // Each row's glyphs stand out of what is painted behind them at 3 : 1.
      const QList<QToolButton*> actions = page_->table()->findChildren<QToolButton*>();
      ASSERT_EQ(actions.size(), 9);
      for (QToolButton* button : actions) {
        const double ratio = kitContrast(glyphInk(button), paintedFill(button));
        EXPECT_GE(ratio, 3.0) << button->objectName().toStdString() << " " << glyphInk(button).name().toStdString()
                              << " on " << paintedFill(button).name().toStdString();
      }
    }
  }
}

// The sheet that asks Bob's password for his saved questions (the longest of its titles) reads whole
// on its own surface, in both looks, at both windows.
TEST_F(SystemUsersLooks, ThePasswordSheetSaysWhatItAsksForInBothLooks) {
  const AppPaletteGuard restore;
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  QDir().mkpath(folder);
  ASSERT_NO_FATAL_FAILURE(open());
  QToolButton* saved = nullptr;
  for (int row = 0; row < page_->table()->rowCount(); ++row)
    if (page_->table()->item(row, 2)->text() == QStringLiteral("bob"))
      saved = page_->table()->cellWidget(row, 4)->findChild<QToolButton*>(QStringLiteral("savedQuestionsAction"));
  ASSERT_NE(saved, nullptr);
  saved->click();
  ASSERT_TRUE(eventually([&] { return window_->findChild<QWidget*>(QStringLiteral("systemUserPasswordModal")); }));
  for (const bool dark : {false, true}) {
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    window_->setStyleSheet(theme.styleSheet);
    for (const QSize window : kWindows) {
      const QString name = QStringLiteral("system-users-password-%1x%2-%3")
                               .arg(window.width())
                               .arg(window.height())
                               .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
      SCOPED_TRACE(name.toStdString());
      window_->resize(window);
      ASSERT_TRUE(settled(window_.get()));
      ASSERT_TRUE(window_->grab().save(folder + name + QStringLiteral(".png")));
      EXPECT_EQ(lookVerdict(window_.get(), name).toStdString(), "");
    }
  }
}

TEST_F(SystemUsersLooks, TheAddButtonFloatsOverNeitherTheTableNorTheNote) {
  ASSERT_NO_FATAL_FAILURE(open());
  for (const QSize window : kWindows) {
    SCOPED_TRACE(window.width());
    ASSERT_NO_FATAL_FAILURE(showAt(window));
    const QRect button = inWindowOf(page_->floatingButton());
    for (const char* below : {"systemUsersTable", "systemUsersNote"}) {
      auto* view = page_->findChild<QWidget*>(QLatin1String(below));
      ASSERT_NE(view, nullptr) << below;
      EXPECT_FALSE(inWindowOf(view).intersects(button)) << below;
    }
  }
}

}  // namespace system_users_looks_test
