// A study material whose title runs to kilobytes (the service's record bound is 256 KB), on the
// home feed's strip and in the materials list, at the desktop windows a school's PCs have: the card
// shows the title's start on its three lines, the last elided, and the title, cut to the kit's
// bound, in the tooltip; the school, the price and "Buy Now" stay in the card below it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/theme/app_theme.h"
#include "features/home/presentation/widgets/material_feeds.h"
#include "features/store/presentation/widgets/material_card.h"
#include "material_rig.h"
#include "support/app_palette_guard.h"
#include "support/look_verdict.h"
#include "support/planted_text.h"

namespace long_material_titles_test {

// A title of `size` characters of words.
QString titleOf(qsizetype size) {
  QString title;
  for (int i = 0; title.size() < size; ++i) title += QStringLiteral("Economics of small farms part %1 ").arg(i % 100);
  return title.left(size).trimmed();
}

// The first page of project materials, the first one named `title`.
FakeReply materialsNamed(const QString& title) {
  Json rows = Json::array();
  for (const Json& row : StoreRoutes::materials()) {
    if (rows.size() == std::size_t(StoreRoutes::kMaterialPage)) break;
    rows.push_back(row);
  }
  rows[0]["title"] = title.toStdString();
  const Json page{{"current_page", 1},
                  {"data", rows},
                  {"next_page_url", nullptr},
                  {"prev_page_url", nullptr},
                  {"total", rows.size()}};
  const Json data{
      {"materials", page}, {"categories", Json::array()}, {"faculties", Json::array()}, {"courses", Json::object()}};
  return FakeReply::json(200, Json{{"status", 1}, {"data", data}}.dump());
}

// Whether `card` shows `title` as the kit's clamp does: whole when it is ordinary; else its start
// on three lines that each fit the label, the last elided, the title cut to the kit's bound in the
// tooltip; and the school, the price and "Buy Now" in the card under the title.
::testing::AssertionResult clamped(MaterialCard* card, const QString& title) {
  QLabel* label = card->titleLabel();
  const QFontMetrics metrics(label->font());
  const QStringList lines = label->text().split(QLatin1Char('\n'));
  const int width = label->contentsRect().width();
  for (const QString& line : lines)
    if (metrics.horizontalAdvance(line) > width)
      return ::testing::AssertionFailure()
             << "a line runs past the label's " << width << " px: " << line.left(60).toStdString();
  if (title.size() < 100) {
    if (QString(label->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')) != title)
      return ::testing::AssertionFailure() << "an ordinary title shows as " << label->text().toStdString();
  } else {
    if (lines.size() != 3 || !lines.back().endsWith(QStringLiteral("…")))
      return ::testing::AssertionFailure()
             << lines.size() << " lines, the last " << lines.back().right(20).toStdString();
    if (label->height() < 3 * metrics.lineSpacing())
      return ::testing::AssertionFailure() << "the label is " << label->height() << " px high";
    const QString tip = planted::readToolTip(label->toolTip());
    if (tip.size() > kShortTextCut + 1 || !tip.endsWith(QStringLiteral("…")) || !title.startsWith(tip.chopped(1)))
      return ::testing::AssertionFailure()
             << "the tooltip holds " << tip.size() << " characters: " << tip.left(40).toStdString();
    if (!title.startsWith(lines.front()))
      return ::testing::AssertionFailure() << "the first line is " << lines.front().toStdString();
  }
  const QRect titleBox(label->mapTo(card, QPoint(0, 0)), label->size());
  for (QWidget* below : {static_cast<QWidget*>(card->priceLabel()), static_cast<QWidget*>(card->buyButton())}) {
    const QRect box(below->mapTo(card, QPoint(0, 0)), below->size());
    if (!card->rect().contains(box) || box.top() < titleBox.bottom())
      return ::testing::AssertionFailure()
             << below->objectName().toStdString() << " at " << box.top() << ".." << box.bottom()
             << " under a title ending at " << titleBox.bottom() << " in a card " << card->height() << " high";
  }
  return ::testing::AssertionSuccess();
}

TEST(LongMaterialTitles, TheHomeStripAndTheMaterialsListShowThreeLinesOfIt) {
  const AppPaletteGuard restore;
  struct Row {
    const char* name;
    qsizetype size;
    bool dark = false;
  };
  const Row rows[] = {
      {"2 KB", 2 * 1024}, {"8 KB", 8 * 1024}, {"250 KB", 250 * 1024}, {"250 KB", 250 * 1024, true}, {"ordinary", 40},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(QStringLiteral("%1, %2").arg(row.name, row.dark ? "dark" : "light").toStdString());
    const QString title = titleOf(row.size);
    const ThemeData theme = AppTheme::theme(row.dark);
    QApplication::setPalette(theme.palette);
    MaterialRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    rig.service.on("GET", StoreRoutes::kMaterialsPath, materialsNamed(title));
    for (const QSize window : {QSize(1280, 720), QSize(1024, 600)}) {
      SCOPED_TRACE(QStringLiteral("%1 x %2").arg(window.width()).arg(window.height()).toStdString());
      rig.window->resize(window);
      const QString size = QStringLiteral("%1x%2").arg(window.width()).arg(window.height());

      MaterialsPage* page = rig.openMaterials();
      ASSERT_NE(page, nullptr);
      MaterialCard* listed = nullptr;
      ASSERT_TRUE(eventually([&] {
        for (MaterialCard* card : page->findChildren<MaterialCard*>())
          if (card->id() == StoreRoutes::materials()[0]["id"].get<qint64>()) listed = card;
        return listed != nullptr && listed->isVisible();
      }));
      ASSERT_TRUE(settled(rig.window.get()));
      ASSERT_TRUE(clamped(listed, title));
      if (row.size > 100 * 1024) rig.shoot(QStringLiteral("material-long-title-list-") + size, row.dark);

      // The home feed's strip of project materials, with the store's card in it.
      Material material;
      material.id = 100;
      material.title = title;
      material.price = 1500;
      material.institution.title = QStringLiteral("University of Ibadan");
      Material other = material;
      other.id = 101;
      other.title = QStringLiteral("Agricultural extension notes");
      HomeFeed feed;
      feed.materials = {material, other};
      rig.router->pushPage([feed](const RouteMatch& match) -> QWidget* {
        return new MaterialFeeds(
            HomePageFeedLoaded{feed}, QStringLiteral("materials"), [] {}, match.host);
      });
      settleLayouts();
      auto* strip = qobject_cast<MaterialFeeds*>(rig.router->currentPage());
      ASSERT_NE(strip, nullptr);
      ASSERT_EQ(strip->cards().size(), 2);
      auto* card = qobject_cast<MaterialCard*>(strip->cards().front());
      ASSERT_NE(card, nullptr);
      ASSERT_TRUE(settled(rig.window.get()));
      ASSERT_TRUE(clamped(card, title));
      if (row.size > 100 * 1024) rig.shoot(QStringLiteral("material-long-title-home-strip-") + size, row.dark);
      rig.router->pop();
      rig.router->pop();
      settleLayouts();
    }
  }
}

}  // namespace long_material_titles_test
