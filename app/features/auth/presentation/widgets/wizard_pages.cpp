/*
 * Gives the set-up pages their scrolling column and tells the router how to construct each page. A
 * page calls wizardColumn once, adds its rows to the returned layout, and calls refitWizardColumn
 * after showing or hiding rows. The two functions share no pointer: the second finds the widgets
 * by the object names the first one set, so those strings must stay the same in both.
 */
#include "features/auth/presentation/widgets/wizard_pages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/router/app_router.h"
#include "core/router/route_names.h"
#include "features/auth/presentation/pages/on_board.h"
#include "features/auth/presentation/pages/sign_up_completed_page_desktop.h"
#include "features/auth/presentation/pages/sign_up_photo_page_desktop.h"
#include "features/auth/presentation/pages/sign_up_profile_page_desktop.h"
#include "features/auth/presentation/pages/sign_up_username_page_desktop.h"

QVBoxLayout* wizardColumn(QWidget* page, int width) {
  // This installs the layout on the page itself, so the page must not have one already.
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(page);
  scroll->setObjectName(QStringLiteral("wizardScroll"));
  // The step's controls come into view as Tab reaches them: no unseen stop of its own.
  scroll->setFocusPolicy(Qt::NoFocus);
  // The body follows the viewport's size but never shrinks below its minimum, and that is when
  // scrolling starts.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll);
  auto* body = new QWidget(scroll);
  scroll->setWidget(body);
  auto* row = new QHBoxLayout(body);
  row->setContentsMargins(24, 24, 24, 24);
  auto* column = new QWidget(body);
  column->setObjectName(QStringLiteral("wizardColumn"));
  column->setFixedWidth(width);
  // The alignment keeps the column at its own height instead of stretching it, and the stretch
  // after it takes the spare width.
  row->addWidget(column, 0, Qt::AlignLeft | Qt::AlignTop);
  row->addStretch(1);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  return layout;
}

void refitWizardColumn(QWidget* page) {
  auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("wizardScroll"));
  QWidget* body = scroll ? scroll->widget() : nullptr;
  if (!body) return;
  // The inner layout goes first, because the body's size is worked out from the column's.
  if (auto* column = body->findChild<QWidget*>(QStringLiteral("wizardColumn")); column && column->layout())
    column->layout()->activate();
  if (body->layout()) body->layout()->activate();
  // The scroll area sizes its content on a layout request.
  QEvent request(QEvent::LayoutRequest);
  // sendEvent delivers before it returns, whereas a posted event would wait for the event loop.
  QCoreApplication::sendEvent(scroll, &request);
}

void registerWizardPages(AppRouter& router) {
  // Each builder makes a new page on every call and hands it the match's host.
  router.setPageBuilder(pages::kOnBoard, [](const RouteMatch& match) -> QWidget* { return new OnBoard(match.host); });
  router.setPageBuilder(pages::kSignUpUsernamePageDesktop,
                        [](const RouteMatch& match) -> QWidget* { return new SignUpUsernamePageDesktop(match.host); });
  router.setPageBuilder(pages::kSignUpProfilePageDesktop,
                        [](const RouteMatch& match) -> QWidget* { return new SignUpProfilePageDesktop(match.host); });
  router.setPageBuilder(pages::kSignUpPhotoPageDesktop,
                        [](const RouteMatch& match) -> QWidget* { return new SignUpPhotoPageDesktop(match.host); });
  router.setPageBuilder(pages::kSignUpCompletedPageDesktop,
                        [](const RouteMatch& match) -> QWidget* { return new SignUpCompletedPageDesktop(match.host); });
}
