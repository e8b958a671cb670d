#include "core/app/main_app.h"

#include <QStackedLayout>

#include "core/di/provider_scope.h"
#include "core/theme/app_theme_cubit.h"
#include "core/theme/theme_applier.h"

MainApp::MainApp(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MainApp"));
  // The router mounts its pages here.
  auto* pages = new QStackedLayout(this);
  pages->setContentsMargins(0, 0, 0, 0);
  // The whole application follows the theme, dialogs and sheets included.
  theme_ = new ThemeApplier(read<AppThemeCubit>(this), nullptr, this);
}
