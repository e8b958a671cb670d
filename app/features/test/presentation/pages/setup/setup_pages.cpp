/*
 * Ties each page class name the router knows to a factory that creates the matching set-up,
 * instruction or landing page. Registering builds no page; a widget is made only when the router
 * calls the factory with a route match.
 */
#include "features/test/presentation/pages/setup/setup_pages.h"

#include "core/router/app_router.h"
#include "core/router/route_names.h"
#include "features/test/presentation/pages/setup/custom_setup_page_desktop.h"
#include "features/test/presentation/pages/setup/custom_simulator_page_desktop.h"
#include "features/test/presentation/pages/setup/instruction_page.h"
#include "features/test/presentation/pages/setup/jamb_simulator_page_desktop.h"
#include "features/test/presentation/pages/setup/test_page.h"
#include "features/test/presentation/pages/setup/waec_neco_simulator_page.h"

namespace {

// Page must be constructible from match.host, which becomes its parent and is where these pages
// look up their state holders. The lambda captures nothing, since the type itself says what to
// create, so each call gives a new page.
template <class Page>
void add(AppRouter& router, const char* pageClass) {
  router.setPageBuilder(QString::fromLatin1(pageClass),
                        [](const RouteMatch& match) -> QWidget* { return new Page(match.host); });
}

}  // namespace

void registerTestSetupPages(AppRouter& router) {
  add<TestPage>(router, pages::kTestPage);
  add<JambSimulatorPageDesktop>(router, pages::kJambSimulatorPageDesktop);
  add<ChallengeSimulatorPageDesktop>(router, pages::kChallengeSimulatorPageDesktop);
  add<WaecSimulatorPageDesktop>(router, pages::kWaecSimulatorPageDesktop);
  add<NecoSimulatorPageDesktop>(router, pages::kNecoSimulatorPageDesktop);
  add<CustomSimulatorPageDesktop>(router, pages::kCustomSimulatorPageDesktop);
  add<CustomSetupPageDesktop>(router, pages::kCustomSetupPageDesktop);
  add<JambInstructionPageDesktop>(router, pages::kJambInstructionPageDesktop);
  add<WaecNecoInstructionPageDesktop>(router, pages::kWaecNecoInstructionPageDesktop);
  add<CustomInstructionPageDesktop>(router, pages::kCustomInstructionPageDesktop);
}
