// The sign-in gate and the feature gate over the real AuthBloc (fake service, session in a
// temporary folder) and the real customisation holder: a guest is asked to sign in and the
// action is dropped, a member's action runs, and gated views follow the customisation.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/common/widgets/gates/feature_gate.h"
#include "core/common/widgets/gates/require_sign_in.h"
#include "core/common/widgets/gates/sign_in_state.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/sidebars/sign_in_sheet.h"
#include "core/di/provider_scope.h"
#include "core/network/connection_checker.h"
#include "core/network/reachability_checker.h"
#include "core/router/app_router.h"
#include "core/storage/memory_preference_store.h"
#include "features/auth/auth_fixture.h"
#include "features/auth/presentation/pages/login_modal.h"
#include "features/auth/presentation/widgets/sign_in_flow.h"
#include "features/customization/data/datasources/app_customization_remote_data_source.h"
#include "features/customization/data/repositories/app_customization_repository_impl.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "support/customization_holder.h"
#include "support/eventually.h"

namespace gates_test {

// A window whose provider scope holds the app-wide AuthBloc (also as the signed-in state) and
// the customisation holder, with the login feature's sign-in sheet installed.
struct GateRig {
  AuthFixture auth;
  std::shared_ptr<AuthBloc> authBloc = auth.bloc();
  std::shared_ptr<AppCustomizationCubit> customization;
  AppRouter router;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QWidget* page = nullptr;

  GateRig() {
    customization = makeCustomizationHolder();
    registerSignInViews(router);
    auto bloc = authBloc;
    auto custom = customization;
    auto* scope = new ProviderScope(
        std::vector<Provider>{
            Provider::of<AuthBloc>([bloc] { return bloc; }),
            Provider::of<SignInState>([bloc] { return std::static_pointer_cast<SignInState>(bloc); }),
            Provider::of<AppCustomizationCubit>([custom] { return custom; }),
        },
        nullptr, window.get());
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scope);
    page = new QWidget(scope);
    new QVBoxLayout(page);
    scope->setChild(page);
    window->resize(1280, 720);
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
  }
  ~GateRig() {
    setSignInSheetOpener({});
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QWidget* sheet() const {
    OverlayHost* host = OverlayHost::of(window.get());
    return host && host->top() ? host->top()->content() : nullptr;
  }

  void signIn() {
    auth.storeSignedIn();
    authBloc->add(AuthLoadInitial{});
    ASSERT_TRUE(eventually([this] { return authBloc->isSignedIn(); }));
  }

  // None: no customisation held yet, as before the first load.
  void disable(std::optional<QList<int>> ids) {
    if (!ids) {
      ASSERT_EQ(disabledFeatures(customization->state()), std::nullopt);
      return;
    }
    switchOff(*customization, std::move(*ids));
  }

  // A gate put into the page as a view would put it, around a label.
  template <class Key>
  FeatureGate* gate(Key key) {
    auto* gate = new FeatureGate(key, new QLabel(QStringLiteral("Store"), nullptr), page);
    page->layout()->addWidget(gate);
    // The layout shows a widget added to a shown page on a later turn of the event loop, unless
    // it was hidden on purpose (a closed gate hides itself).
    EXPECT_TRUE(eventually([gate] { return gate->isVisible() == gate->isOpen(); }));
    return gate;
  }
};

bool shown(const FeatureGate* gate) { return gate->child()->isVisibleTo(gate->window()); }

std::string describe(const std::optional<QList<int>>& ids) {
  if (!ids) return "no customisation";
  QStringList texts;
  for (int id : *ids) texts << QString::number(id);
  return "disabled [" + texts.join(',').toStdString() + "]";
}

TEST(RequireSignIn, AGuestGetsTheSignInSheetAndTheActionDoesNotRun) {
  GateRig rig;
  int runs = 0;
  requireSignIn(rig.page, [&runs] { ++runs; });
  auto* sheet = qobject_cast<LoginModal*>(rig.sheet());
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(runs, 0);
  // Closing the sheet unsigned-in does not run it either.
  QTest::mouseClick(sheet->closeButton(), Qt::LeftButton, {}, sheet->closeButton()->rect().center());
  EXPECT_EQ(rig.sheet(), nullptr);
  EXPECT_EQ(runs, 0);
}

TEST(RequireSignIn, AMembersActionRunsOnceWithoutTheSheet) {
  GateRig rig;
  rig.signIn();
  int runs = 0;
  requireSignIn(rig.page, [&runs] { ++runs; });
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(rig.sheet(), nullptr);
}

TEST(RequireSignIn, AMemberWhoSignedOutIsAGuestAgain) {
  GateRig rig;
  rig.signIn();
  rig.authBloc->add(AuthLoggedOut{});
  ASSERT_TRUE(eventually([&rig] { return !rig.authBloc->isSignedIn(); }));
  int runs = 0;
  requireSignIn(rig.page, [&runs] { ++runs; });
  EXPECT_EQ(runs, 0);
  EXPECT_NE(qobject_cast<LoginModal*>(rig.sheet()), nullptr);
}

// One customisation after another, and whether the store's own gate and the "more" section's
// gate (events 30, news 31, store 32) show their views then.
struct GateStep {
  std::optional<QList<int>> disabled;
  bool storeShown;
  bool moreShown;
};

TEST(FeatureGate, FollowsEveryChangeOfTheCustomisation) {
  GateRig rig;
  FeatureGate* store = rig.gate(MobileAppFeatured::kelvoraStore);
  FeatureGate* more = rig.gate(QStringLiteral("more"));
  const std::vector<GateStep> steps{
      {std::nullopt, true, true},     // nothing is off before the first load
      {QList<int>{32}, false, true},  // the store alone: the section keeps events and news
      {QList<int>{30, 31, 32}, false, false},
      {QList<int>{30, 31}, true, true},  // back on
      {QList<int>{}, true, true},
      {QList<int>{32, 52}, false, true},  // an id without a named feature changes nothing
      {QList<int>{33}, true, true},
  };
  for (const GateStep& step : steps) {
    rig.disable(step.disabled);
    SCOPED_TRACE(describe(step.disabled));
    EXPECT_EQ(shown(store), step.storeShown);
    EXPECT_EQ(store->isOpen(), step.storeShown);
    EXPECT_EQ(shown(more), step.moreShown);
  }
}

TEST(FeatureGate, AViewSwitchedOffBeforeItIsBuiltStartsHiddenAndLeavesNoGap) {
  GateRig rig;
  rig.disable(QList<int>{32});
  FeatureGate* store = rig.gate(MobileAppFeatured::kelvoraStore);
  EXPECT_FALSE(shown(store));
  // A hidden widget takes no room in its layout.
  EXPECT_TRUE(store->isHidden());
  rig.disable(QList<int>{});
  EXPECT_TRUE(shown(store));
  EXPECT_FALSE(store->isHidden());
}

}  // namespace gates_test
