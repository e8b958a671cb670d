#pragma once

// The desktop frame over real parts: the app-wide holders the frame reads (the authentication
// holder over a session store in a temporary folder, the customisation holder over an
// in-memory preference store, the notification counts from a fake service), provided by a
// scope that stands in for the main window, and a router whose framed pages get the frame.

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "core/common/cubits/nav/desktop_active_route_cubit.h"
#include "core/common/cubits/notifications_cubit.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/sidebars/drawer_item.h"
#include "core/common/widgets/sidebars/sidebar.h"
#include "core/common/widgets/sidebars/sign_in_sheet.h"
#include "core/di/provider_scope.h"
#include "core/network/connection_checker.h"
#include "core/network/reachability_checker.h"
#include "core/platform/platform_channels.h"
#include "core/router/app_router.h"
#include "core/storage/memory_preference_store.h"
#include "features/auth/auth_fixture.h"
#include "features/customization/data/datasources/app_customization_remote_data_source.h"
#include "features/customization/data/repositories/app_customization_repository_impl.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "features/main/presentation/pages/desktop/desktop_main_page.h"

// A left click inside the widget, as a mouse would give it.
inline void tap(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

struct FrameFixture {
  AuthFixture auth;
  std::shared_ptr<AuthBloc> authBloc = auth.bloc();
  std::shared_ptr<DesktopActiveRouteCubit> activeRoute = std::make_shared<DesktopActiveRouteCubit>();
  std::shared_ptr<AppCustomizationCubit> customization;
  std::shared_ptr<NotificationsCubit> notifications = std::make_shared<NotificationsCubit>();
  std::unique_ptr<ProviderScope> window;
  AppRouter router;
  // Every guest asked to sign in, by the view that asked.
  std::vector<QWidget*> signInRequests;

  FrameFixture() {
    auto repository = std::make_shared<AppCustomizationRepositoryImpl>(
        std::make_shared<AppCustomizationLocalDataSourceImpl>(std::make_shared<MemoryPreferenceStore>()),
        std::make_shared<AppCustomizationRemoteDataSourceImpl>(),
        std::make_shared<ConnectionCheckerImp>(
            std::make_shared<ReachabilityChecker>(QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:1/probe"))},
                                                  QUrl(QStringLiteral("http://127.0.0.1:1")))));
    customization = std::make_shared<AppCustomizationCubit>(std::make_shared<GetAppCustomization>(repository),
                                                            std::make_shared<SetAppCustomization>(repository));
    window = std::make_unique<ProviderScope>(std::vector<Provider>{
        Provider::of<AuthBloc>([this] { return authBloc; }),
        Provider::of<DesktopActiveRouteCubit>([this] { return activeRoute; }),
        Provider::of<AppCustomizationCubit>([this] { return customization; }),
        Provider::of<NotificationsCubit>([this] { return notifications; }),
    });
    window->resize(1200, 800);
    window->setChild(new RouterView(router, window.get()));
    registerDesktopFrame(router);
    setSignInSheetOpener([this](QWidget* context) { signInRequests.push_back(context); });
    window->show();
  }
  ~FrameFixture() {
    setSignInSheetOpener({});
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The frame of the page on top.
  DesktopMainPage* frame() const { return qobject_cast<DesktopMainPage*>(router.currentPage()); }
  Sidebar* sidebar() const { return frame() ? frame()->sidebar() : nullptr; }
  DrawerItem* item(const QString& label) const { return sidebar() ? sidebar()->item(label) : nullptr; }

  // Signs the stored demo member in, as the splash screen's restore does.
  void signIn() {
    auth.storeSignedIn();
    authBloc->add(AuthLoadInitial{});
    ASSERT_TRUE(eventually([this] { return authBloc->isSignedIn(); }));
  }

  void disable(QList<int> ids) {
    AppCustomization custom;
    custom.disabledFeatures = std::move(ids);
    awaitTask(customization->setCustomization(std::move(custom)));
  }

  QString activeName() const { return activeRoute->activeName(); }
};
