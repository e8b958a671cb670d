#include "features/test/presentation/pages/setup/test_page.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/asset_picture.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/page_header.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "core/state/start_detached.h"
#include "core/utils/all_images.h"
#include "core/utils/app_tables.h"
#include "core/utils/mobile_app_featured.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "features/test/presentation/cubit/classroom_cubit.h"
#include "features/test/presentation/widgets/setup/simulator_card.h"

namespace {

// The header's checklist, drawn in `ink`.
QByteArray checklistIcon(const QColor& ink) {
  return QStringLiteral(
             "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' fill='none' stroke='%1' stroke-width='2'>"
             "<path d='M4 6l2 2 3-3M4 13l2 2 3-3M12 7h8M12 14h8M12 20h8'/></svg>")
      .arg(ink.name())
      .toUtf8();
}

// The cards in the order they show, each with the feature that switches it off.
constexpr Simulator kOrder[] = {Simulator::custom, Simulator::jamb, Simulator::waec, Simulator::neco,
                                Simulator::challenge};

}  // namespace

TestPage::TestPage(QWidget* parent)
    : QWidget(parent),
      customization_(read<AppCustomizationCubit>(parent)),
      authBloc_(read<AuthBloc>(parent)),
      classroom_(read<ClassroomCubit>(parent)) {
  setObjectName(QStringLiteral("testPage"));
  // Header, cards and badge keep to a reading width in the middle of the page: on a wide window
  // the cards' texts are not pushed against its left edge with an empty stretch beside them.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(24, 24, 24, 24);
  row->setSpacing(0);
  column_ = new QWidget(this);
  column_->setObjectName(QStringLiteral("testColumn"));
  column_->setMaximumWidth(kColumnWidth);
  row->addStretch(1);
  row->addWidget(column_, 100);
  row->addStretch(1);
  auto* column = new QVBoxLayout(column_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  const ThemeData& theme = kitTheme(this);
  column->addWidget(new PageHeader(QStringLiteral("Test"), QStringLiteral("Practice your preferred examination"),
                                   checklistIcon(theme.roles.ink), true, theme.roles.paleFill, 52, 52, std::nullopt,
                                   column_));
  auto* scroll = new QScrollArea(column_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The page's picture shows through behind the cards, as it does beside the column.
  scroll->viewport()->setAutoFillBackground(false);
  auto* holder = new QWidget(scroll);
  cardsLayout_ = new QVBoxLayout(holder);
  cardsLayout_->setContentsMargins(0, 0, 0, 0);
  scroll->setWidget(holder);
  holder->setAutoFillBackground(false);
  column->addWidget(scroll, 1);
  // The leaderboard badge: a wide dark button with a trophy.
  badge_ = new QPushButton(QStringLiteral("  Leaderboard"), column_);
  badge_->setIcon(QIcon(kitGlyphPixmap(KitGlyph::trophy, 20, theme.roles.rankGoldMedal)));
  badge_->setIconSize(QSize(20, 20));
  badge_->setObjectName(QStringLiteral("leaderboardBadge"));
  badge_->setCursor(Qt::PointingHandCursor);
  badge_->setMinimumHeight(56);
  badge_->setStyleSheet(
      QStringLiteral("QPushButton{background:%1;color:%2;border-radius:12px;font-size:16px;font-weight:600;}")
          .arg(theme.roles.ink.name(), theme.roles.offWhite.name()));
  connect(badge_, &QPushButton::clicked, this, [this] { navigationOf(this).pushNamed(routes::kLeadersboard); });
  column->addWidget(badge_);

  connect(customization_.get(), &StateNotifier::changed, this, [this] { rebuild(); });
  rebuild();
  // The holder owns the load: leaving the page does not cut it short.
  startDetached(customization_->getCustomization(), customization_.get(), QStringLiteral("reading the customisation"));
}

QList<SimulatorCard*> TestPage::cards() const {
  QList<SimulatorCard*> list;
  if (!cards_) return list;
  for (int i = 0; i < cardsLayout_->count(); ++i)
    if (auto* card = qobject_cast<SimulatorCard*>(cardsLayout_->itemAt(i)->widget())) list.append(card);
  return list;
}

void TestPage::rebuild() {
  const std::optional<QList<int>> disabled = disabledFeatures(customization_->state());
  while (QLayoutItem* item = cardsLayout_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  cardsLayout_->setSpacing(12);
  for (Simulator simulator : kOrder) {
    const SimulatorContent& content = getBySimulator(simulator);
    if (isFeatureDisabled(disabled, content.feature)) continue;
    cardsLayout_->addWidget(new SimulatorCard(content.title, content.summary, content.routeName, enumName(simulator),
                                              cardsLayout_->parentWidget(), authBloc_, classroom_));
  }
  cardsLayout_->addStretch(1);
  cards_ = cardsLayout_->parentWidget();
  badge_->setVisible(!isFeatureDisabled(disabled, MobileAppFeatured::mobileLeaderBoard));
}

void TestPage::paintEvent(QPaintEvent*) {
  // The light look's picture is near white; the dark look has its own.
  QPainter p(this);
  paintAssetCover(p, kitIsDark(this) ? AllImages::instance().screenDark : AllImages::instance().screenBg,
                  QRectF(rect()));
}
