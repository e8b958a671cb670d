#pragma once

// The frame both home pages build alike: the scroll area, the loads they start with, the
// promotions box over "CBT Simulators", the "Quick Links" section and what the promotions box
// shows.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/common/entities/quick_card_model.h"
#include "features/home/presentation/widgets/home_sections.h"

class AppCustomizationCubit;
class AppDataCubit;
class AppUserCubit;
class AuthBloc;
class EventBloc;
class NewsBloc;
class QScrollArea;
class QVBoxLayout;
class QWidget;
class QuickLinkCubit;
class StagedBuild;

namespace home_page_parts {

// The page's scroll area, "homeScroll": it scrolls down only.
QScrollArea* buildScroll(QWidget* page);

// Takes the scroll area's content back and deletes it later: the scroll area would delete it at
// once, maybe under a running handler.
void dropContent(QScrollArea* scroll);

// What both pages ask for as they start, in this order; none of them waits for another.
void startLoads(QWidget* page, const std::shared_ptr<AuthBloc>& auth, const std::shared_ptr<AppDataCubit>& appData,
                const std::shared_ptr<NewsBloc>& news, const std::shared_ptr<EventBloc>& events,
                const std::shared_ptr<QuickLinkCubit>& quickLinks);

// Adds the promotions box ("homePromo") and "CBT Simulators" with its shortcuts to `box`, the
// layout of `parent`; returns the promotions box's layout. `page` opens the simulators' sheet.
QVBoxLayout* addPromoAndSimulators(QWidget* page, QVBoxLayout* box, QWidget* parent,
                                   SimulatorShortcuts::Arrangement arrangement);

// Adds "Quick Links" and its grid to `box`, the layout of `parent`; `page` opens the links' sheet.
// With `later`, the desktop grid comes on a later turn, in a place of its fixed height kept for it.
void addQuickLinks(QWidget* page, QVBoxLayout* box, QWidget* parent, QuickLinkGrid::Variant variant,
                   std::function<void(const QuickCardModel&)> open, StagedBuild* later = nullptr);

// Fills the promotions box: the sign-in card for a guest, else the promotion slider unless it is
// switched off.
void renderPromo(QWidget* page, QVBoxLayout* promo, bool member, bool promosOff);

}  // namespace home_page_parts

// What both home pages hold alike: the app-wide holders they read from the scope above them, the
// scroll area with its content, the promotions box and the version an update check found newer.
class HomePageBase : public QWidget {
 public:
  QScrollArea* scrollArea() const { return scroll_; }
  // The version text an update check found newer, empty until then.
  QString latestVersion() const { return latestVersion_; }

 protected:
  // Reads the holders the scope above `parent` provides.
  explicit HomePageBase(QWidget* parent);

  // The loads both pages start with.
  void startLoads();
  // Drops the content shown, before the page builds it afresh.
  void dropContent();
  // Fills the promotions box for the member (or guest) signed in now.
  void renderPromoFor(bool promosOff);

  std::shared_ptr<AuthBloc> auth_;
  std::shared_ptr<AppUserCubit> appUser_;
  std::shared_ptr<AppCustomizationCubit> customization_;
  std::shared_ptr<QuickLinkCubit> quickLinks_;
  std::shared_ptr<NewsBloc> news_;
  std::shared_ptr<EventBloc> events_;
  std::shared_ptr<AppDataCubit> appData_;

  QScrollArea* scroll_ = nullptr;
  QPointer<QWidget> content_;
  QVBoxLayout* promo_ = nullptr;
  QString latestVersion_;
};
