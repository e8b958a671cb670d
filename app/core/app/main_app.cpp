#include "core/app/main_app.h"

#include <QVBoxLayout>

#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/splash/splash_screen.h"
#include "core/theme/app_theme_cubit.h"
#include "core/theme/theme_applier.h"
#include "features/auth/presentation/widgets/sign_in_flow.h"
#include "features/main/presentation/pages/desktop/desktop_main_page.h"
#include "features/settings/presentation/pages/questions_updates.h"
#include "features/system_user/presentation/pages/system_users_page.h"
#include "features/test/presentation/pages/correction/register_correction_page.h"
#include "features/test/presentation/pages/exam/register_exam_page.h"
#include "features/test/presentation/pages/result/register_result_page.h"
#include "features/test/presentation/pages/setup/setup_pages.h"

namespace {

// The pages that exist so far; every other route shows its placeholder until its feature lands.
void registerPages(AppRouter& router) {
  static bool registered = false;
  if (registered) return;
  registered = true;
  router.setPageBuilder(QStringLiteral("SplashScreen"), [](const RouteMatch& match) -> QWidget* {
    return new SplashScreen(SplashSetup::fromProviders(match.host), match.host);
  });
  router.setPageBuilder(QStringLiteral("SystemUsersPage"),
                        [](const RouteMatch& match) -> QWidget* { return new SystemUsersPage(match.host); });
  registerDesktopFrame(router);
  registerSignInViews(router);
  registerExamPage(router);
  registerCorrectionPage(router);
  registerResultPage(router);
  registerTestSetupPages(router);
  registerQuestionsUpdatesPage(router);
}

}  // namespace

MainApp::MainApp(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MainApp"));
  // The whole application follows the theme, dialogs and sheets included.
  theme_ = new ThemeApplier(read<AppThemeCubit>(this), nullptr, this);

  AppRouter& router = AppRouter::instance();
  registerPages(router);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new RouterView(router, this));
  // The redirect on "/" decides between the splash screen and the main page.
  router.go(QStringLiteral("/"));
}
