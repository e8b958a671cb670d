/*
 * Provides the building steps the home pages share, as free functions and a base widget that
 * passes its own holders to them. addPromoAndSimulators() makes an empty promotions box and hands
 * back its layout; renderPromo() fills such a layout and can run again, since it clears it first.
 * The holders come from the scope above the page and may be null, so each load is guarded on its
 * own.
 */
#include "features/home/presentation/widgets/home_page_parts.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/cubits/app_data_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/common/widgets/ads_slider_slot.h"
#include "core/common/widgets/furniture/staged_build.h"
#include "core/state/start_detached.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "features/events/presentation/bloc/event_bloc.h"
#include "features/home/presentation/cubit/quick_link_cubit.h"
#include "features/home/presentation/widgets/auth_card.h"
#include "features/home/presentation/widgets/quick_links_modal.h"
#include "features/news/presentation/bloc/news_bloc.h"

namespace home_page_parts {

QScrollArea* buildScroll(QWidget* page) {
  auto* scroll = new QScrollArea(page);
  scroll->setObjectName(QStringLiteral("homeScroll"));
  // Not a stop of its own: Tab reaches the page's controls, each scrolled into view.
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return scroll;
}

void dropContent(QScrollArea* scroll) {
  // takeWidget() passes ownership to the caller and gives null for an empty area, so a second call
  // in a row does nothing.
  QWidget* old = scroll->takeWidget();
  if (old) {
    old->hide();
    old->deleteLater();
  }
}

void startLoads(QWidget* page, const std::shared_ptr<AuthBloc>& auth, const std::shared_ptr<AppDataCubit>& appData,
                const std::shared_ptr<NewsBloc>& news, const std::shared_ptr<EventBloc>& events,
                const std::shared_ptr<QuickLinkCubit>& quickLinks) {
  if (auth) auth->add(AuthLoadInitial{});
  if (appData) startDetached(appData->getData(), page, QStringLiteral("loading the app data"));
  if (news) news->add(GetNews{6, 0});
  // The same request as the retry in HomeEventsList; if the two differ, a retry brings another
  // list than the first load.
  if (events) events->add(GetEvents{6, 0});
  if (quickLinks) {
    quickLinks->getLinks();
    quickLinks->getSimulatorLinks();
  }
}

QVBoxLayout* addPromoAndSimulators(QWidget* page, QVBoxLayout* box, QWidget* parent,
                                   SimulatorShortcuts::Arrangement arrangement) {
  auto* promoBox = new QWidget(parent);
  promoBox->setObjectName(QStringLiteral("homePromo"));
  // Set on promoBox itself, so that renderPromo() can find the box again through the layout's
  // parentWidget().
  auto* promo = new QVBoxLayout(promoBox);
  promo->setContentsMargins(0, 0, 0, 0);
  promo->setSpacing(0);
  box->addWidget(promoBox);
  box->addWidget(new HomeSectionHeader(
      QStringLiteral("CBT Simulators"), HomeSectionHeader::Look::feed, QStringLiteral("Edit"),
      [page] { SimulatorQuickLinksModal::open(page); }, parent));
  box->addSpacing(12);
  box->addWidget(new SimulatorShortcuts(arrangement, parent));
  return promo;
}

void addQuickLinks(QWidget* page, QVBoxLayout* box, QWidget* parent, QuickLinkGrid::Variant variant,
                   std::function<void(const QuickCardModel&)> open, StagedBuild* later) {
  box->addWidget(new HomeSectionHeader(
      QStringLiteral("Quick Links"), HomeSectionHeader::Look::feed, QStringLiteral("Edit"),
      [page] { QuickLinksModal::open(page); }, parent));
  box->addSpacing(12);
  // The desktop variant alone has one height known beforehand: narrow changes height with the
  // window's width and desktopPlain grows with its rows. Those two are therefore built at once,
  // even when `later` is given.
  if (!later || variant != QuickLinkGrid::Variant::desktop) {
    box->addWidget(new QuickLinkGrid(variant, std::move(open), parent));
    return;
  }
  // The grid's own height is fixed: nothing below it moves when it comes.
  auto* place = new QWidget(parent);
  place->setObjectName(QStringLiteral("quickLinkPlace"));
  place->setFixedHeight(QuickLinkGrid::kDesktopHeight);
  auto* column = new QVBoxLayout(place);
  column->setContentsMargins(0, 0, 0, 0);
  box->addWidget(place);
  later->add(
      [place, column, variant, open = std::move(open)] { column->addWidget(new QuickLinkGrid(variant, open, place)); });
}

// A guest gets the card even while promotions are switched off, a member gets the slider, and a
// member with promotions off gets an empty box. The 24 of space belongs to this layout, so it goes
// with the card at the next clearing.
void renderPromo(QWidget* page, QVBoxLayout* promo, bool member, bool promosOff) {
  clearHomeLayout(promo);
  QWidget* box = promo->parentWidget();
  if (!member) {
    promo->addWidget(new AuthCard(
        AuthCard::kMessage, [page] { openHomeSignIn(page); }, box));
    promo->addSpacing(24);
  } else if (!promosOff) {
    promo->addWidget(AdsSliderSlot::build(box));
  }
}

}  // namespace home_page_parts

HomePageBase::HomePageBase(QWidget* parent)
    : QWidget(parent),
      auth_(homeProvided<AuthBloc>(parent)),
      appUser_(homeProvided<AppUserCubit>(parent)),
      customization_(homeProvided<AppCustomizationCubit>(parent)),
      quickLinks_(homeProvided<QuickLinkCubit>(parent)),
      news_(homeProvided<NewsBloc>(parent)),
      events_(homeProvided<EventBloc>(parent)),
      appData_(homeProvided<AppDataCubit>(parent)) {}

void HomePageBase::startLoads() { home_page_parts::startLoads(this, auth_, appData_, news_, events_, quickLinks_); }

void HomePageBase::dropContent() {
  // content_ is a QPointer and turns null by itself once the deferred deletion has run.
  if (content_) home_page_parts::dropContent(scroll_);
}

void HomePageBase::renderPromoFor(bool promosOff) {
  if (!promo_) return;
  // Without a user holder the visitor counts as a guest.
  const bool member = appUser_ && std::holds_alternative<AppUserLoggedIn>(appUser_->state());
  home_page_parts::renderPromo(this, promo_, member, promosOff);
}
