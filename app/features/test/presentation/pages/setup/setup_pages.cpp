#include "features/test/presentation/pages/setup/setup_pages.h"

#include "core/router/app_router.h"
#include "features/test/presentation/pages/setup/custom_setup_page_desktop.h"
#include "features/test/presentation/pages/setup/custom_simulator_page_desktop.h"
#include "features/test/presentation/pages/setup/instruction_page.h"
#include "features/test/presentation/pages/setup/jamb_simulator_page_desktop.h"
#include "features/test/presentation/pages/setup/test_page.h"
#include "features/test/presentation/pages/setup/waec_neco_simulator_page.h"

namespace {

template <class Page>
void add(AppRouter& router, const char* pageClass) {
  router.setPageBuilder(QString::fromLatin1(pageClass),
                        [](const RouteMatch& match) -> QWidget* { return new Page(match.host); });
}

}  // namespace

void registerTestSetupPages(AppRouter& router) {
  add<TestPage>(router, "TestPage");
  add<JambSimulatorPageDesktop>(router, "JambSimulatorPageDesktop");
  add<ChallengeSimulatorPageDesktop>(router, "ChallengeSimulatorPageDesktop");
  add<WaecSimulatorPageDesktop>(router, "WaecSimulatorPageDesktop");
  add<NecoSimulatorPageDesktop>(router, "NecoSimulatorPageDesktop");
  add<CustomSimulatorPageDesktop>(router, "CustomSimulatorPageDesktop");
  add<CustomSetupPageDesktop>(router, "CustomSetupPageDesktop");
  add<JambInstructionPageDesktop>(router, "JambInstructionPageDesktop");
  add<WaecNecoInstructionPageDesktop>(router, "WaecNecoInstructionPageDesktop");
  add<CustomInstructionPageDesktop>(router, "CustomInstructionPageDesktop");
}
