/*
 * Assembles a scrolling page from a collapsing bar with a painted picture, a pinned strip of tabs
 * and a stack with one column of labels per tab. The constructor does the wiring: bar and strip go
 * into the scrolling view, the stack becomes its content, and the tab bar's currentChanged signal
 * picks the page in the stack. One list of names feeds both the tabs and the stack, so a tab's
 * index is also its page's index. rowsOf relies on that index and on the object name the
 * constructor gives to the rows.
 */
#include "features/my_account/presentation/pages/my_test.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/collapsing_header.h"
#include "core/common/widgets/furniture/collapsing_header_page.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/furniture/pinned_tab_strip.h"

namespace {

// The bar's picture, drawn here so that nothing is fetched: an evening sky over hills, with the
// title centred in white.
class HeaderPicture : public QWidget {
 public:
  explicit HeaderPicture(QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName(QStringLiteral("myTestPicture"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeRoles& roles = kitTheme(this).roles;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, roles.rampBlue);
    sky.setColorAt(1, roles.rampOrange);
    p.fillRect(r, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(kitWithAlpha(roles.onColour, 200));
    // Both radii come from the height, so the disc stays round at any width. A height of 500 gives
    // a radius of 40, a height of 56 about 4.5.
    p.drawEllipse(QPointF(r.width() * 0.72, r.height() * 0.55), r.height() * 0.08, r.height() * 0.08);
    QPainterPath far;
    far.moveTo(0, r.height() * 0.75);
    far.cubicTo(r.width() * 0.25, r.height() * 0.55, r.width() * 0.5, r.height() * 0.85, r.width(), r.height() * 0.65);
    // Running down to both bottom corners turns the open curve into a filled hill. The nearer hill
    // is painted later and so covers the lower part of this one.
    far.lineTo(r.width(), r.height());
    far.lineTo(0, r.height());
    p.setBrush(roles.splashMiddle);
    p.drawPath(far);
    QPainterPath near;
    near.moveTo(0, r.height() * 0.9);
    near.cubicTo(r.width() * 0.4, r.height() * 0.72, r.width() * 0.7, r.height() * 0.95, r.width(), r.height() * 0.82);
    near.lineTo(r.width(), r.height());
    near.lineTo(0, r.height());
    p.setBrush(roles.splashDeep);
    p.drawPath(near);
    QFont font = this->font();
    font.setPixelSize(16);
    p.setFont(font);
    p.setPen(roles.onColour);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("Scroll with the body"));
  }
};

}  // namespace

QStringList MyTest::tabContent(const QString& prefix) {
  QStringList rows;
  // With the prefix "Car Content" the first text is "Car Content Item 0" and the last "Car Content
  // Item 49".
  for (int i = 0; i < kRows; ++i) rows << prefix + QStringLiteral(" Item ") + QString::number(i);
  return rows;
}

MyTest::MyTest(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MyTest"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* header = new CollapsingHeader(kMinExtent, kMaxExtent);
  header->setObjectName(QStringLiteral("myTestHeader"));
  header->setFlexible(new HeaderPicture);
  view_ = new CollapsingHeaderPage(header, CollapsingHeaderPage::Behaviour::pinned, this);
  view_->setObjectName(QStringLiteral("myTestScroll"));

  tabs_ = new PillTabBar(PillTabBar::Shape::underline);
  tabs_->setObjectName(QStringLiteral("myTestTabs"));
  tabs_->setExpanding(true);
  const QStringList names = {QStringLiteral("Car"), QStringLiteral("Transit"), QStringLiteral("Bike")};
  for (const QString& name : names) tabs_->addTab(name);
  view_->setPinnedStrip(new PinnedTabStrip(tabs_, 8, 24, 8));

  views_ = new QStackedWidget;
  views_->setObjectName(QStringLiteral("myTestViews"));
  for (const QString& name : names) {
    auto* list = new QWidget(views_);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(24, 8, 24, 24);
    column->setSpacing(0);
    // Rows are built up front for the hidden tabs too, 150 labels in all, so rowsOf works for a
    // tab that was never opened.
    for (const QString& text : tabContent(name + QStringLiteral(" Content"))) {
      auto* row = new QLabel(text, list);
      row->setObjectName(QStringLiteral("myTestRow"));
      row->setMinimumHeight(48);
      column->addWidget(row);
    }
    views_->addWidget(list);
  }
  view_->setContent(views_);
  outer->addWidget(view_);
  connect(tabs_, &PillTabBar::currentChanged, views_, &QStackedWidget::setCurrentIndex);
}

QList<QLabel*> MyTest::rowsOf(int index) const {
  // QStackedWidget returns null for an index out of range, which ends in an empty list. Searching
  // direct children is enough because the constructor makes the column's widget the parent of its
  // labels.
  QWidget* list = views_->widget(index);
  return list ? list->findChildren<QLabel*>(QStringLiteral("myTestRow"), Qt::FindDirectChildrenOnly) : QList<QLabel*>();
}
