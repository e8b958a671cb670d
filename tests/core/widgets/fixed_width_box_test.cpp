// A fixed-width card of wrapping text inside a wider scrolling column shows all its lines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/fixed_width_box.h"
#include "support/eventually.h"
#include "support/look_verdict.h"

namespace fixed_width_box_test {

TEST(FixedWidthBox, WrappingTextIsMeasuredAtTheCardsWidth) {
  QScrollArea area;
  area.resize(800, 600);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  auto* card = new QWidget;
  auto* cardColumn = new QVBoxLayout(card);
  auto* text =
      new QLabel(QString("A passage long enough to wrap onto several lines at this width. ").repeated(12), card);
  text->setWordWrap(true);
  cardColumn->addWidget(text);
  auto* box = new FixedWidthBox(card, 300);
  column->addWidget(box, 0, Qt::AlignLeft);
  column->addStretch();
  area.setWidget(content);
  area.setWidgetResizable(true);
  area.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
  settleLayouts();

  EXPECT_EQ(card->width(), 300);
  // Measured at 300 wide, not at the column's 780: every line fits.
  EXPECT_GE(text->height(), text->heightForWidth(text->width()));

  // The box goes with its content.
  QPointer<FixedWidthBox> gone(box);
  delete card;
  EXPECT_TRUE(eventually([&] { return gone.isNull(); }));
}

TEST(FixedWidthBox, GoesWithItsContentInside) {
  QWidget page;
  auto* card = new QLabel(QStringLiteral("A card"));
  QPointer<QLabel> content(card);
  auto* box = new FixedWidthBox(card, 200, &page);
  delete box;  // takes its content along, without running the content's farewell on itself
  EXPECT_TRUE(content.isNull());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(page.findChildren<QWidget*>().isEmpty());
}

}  // namespace fixed_width_box_test
