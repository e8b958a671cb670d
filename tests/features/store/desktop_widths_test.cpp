// The pages a student fills in or reads in one column, at the desktop windows a school's PCs
// have: each form, menu, sheet and column keeps a desktop width of its kind, centred on the
// window, instead of running its fields across the whole window or leaving a phone-wide strip in
// its middle. The store's rig stands in for the program's frame: it holds the sign-in, the store
// and the service the other pages read. Each page is shot at both windows in both looks.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <functional>
#include <string>

#include "bank_transfer_rig.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/modal/filters/filter_modal.h"
#include "core/common/widgets/modal/filters/filter_sheet.h"
#include "core/common/widgets/modal/filters/subject_filter_modal.h"
#include "core/di/provider_scope.h"
#include "core/theme/app_theme.h"
#include "fake_service/news_routes.h"
#include "features/auth/presentation/pages/forgot_password_page.h"
#include "features/my_account/presentation/pages/account_page.h"
#include "features/news/data/datasources/remote_news_datasource.h"
#include "features/news/data/repositories/news_repository_impl.h"
#include "features/news/presentation/cubit/filterdata_cubit.h"
#include "features/settings/presentation/pages/contact_form.h"
#include "features/settings/presentation/pages/settings_page.h"
#include "features/store/presentation/pages/payment_page.h"
#include "features/store/presentation/pages/recharge_card_page.h"
#include "features/store/presentation/widgets/material_card.h"
#include "material_rig.h"
#include "support/app_palette_guard.h"
#include "support/customization_holder.h"

namespace desktop_widths_test {

// The widths a column of each kind may take on a desktop window.
struct Range {
  int least;
  int most;
};
// Fields, menus and filter sheets.
constexpr Range kForm{480, 720};
// A page read from top to bottom: an order to pay, a receipt's instructions.
constexpr Range kReading{600, 880};
// A list of cards.
constexpr Range kList{720, 880};

// A scroll bar beside a column's content moves it off the centre by its own width.
constexpr int kCentreSlack = 16;

struct WidthsRig : MaterialRig {
  NewsRoutes news{service};
  std::shared_ptr<FilterdataCubit> filters = std::make_shared<FilterdataCubit>(std::make_shared<GetFormData>(
      std::make_shared<NewsRepositoryImpl>(std::make_shared<RemoteNewsDatasourceImpl>())));

  std::shared_ptr<GivenAppData> given = std::make_shared<GivenAppData>();
  std::shared_ptr<AppCustomizationCubit> customization = makeCustomizationHolder();

  WidthsRig() {
    appData = std::make_shared<AppDataCubit>(std::make_shared<AppDataUsecase>(given),
                                             std::make_shared<UserProfileUsecase>(given));
    signIn();
  }

  // Pushes the page `make` builds, under a scope that adds the customisation holder the menus
  // follow, as the program's frame provides it.
  QWidget* pushBuilt(std::function<QWidget*(QWidget* parent)> make) {
    router->pushPage([this, make](const RouteMatch& match) -> QWidget* {
      auto* scope = new ProviderScope({Provider::of<AppCustomizationCubit>([this] { return customization; })}, nullptr,
                                      match.host);
      scope->setChild(make(scope));
      return scope;
    });
    settleLayouts();
    return router->currentPage();
  }
  template <class Sheet>
  QWidget* filterSheet() {
    awaitTask(filters->getData());
    return showFilterSheet(router->currentPage(), new Sheet(filters));
  }
};

struct Row {
  const char* name;
  Range range;
  // Opens the page and answers the widget that spans its column (a field of a form, the sheet).
  std::function<QWidget*(WidthsRig&)> open;
};

std::ostream& operator<<(std::ostream& out, const Row& row) { return out << row.name; }

QWidget* named(QWidget* page, const char* name) {
  return page ? page->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
}

const Row kRows[] = {
    {"payment", kReading,
     [](WidthsRig& rig) -> QWidget* {
       auto* page = rig.push<PaymentPage>(QStringLiteral("/store/payment/3"));
       if (!page || !eventually([page] { return page->checkoutButton()->isVisible(); })) return nullptr;
       return named(page, "paymentMain");
     }},
    {"recharge-card", kReading,
     [](WidthsRig& rig) -> QWidget* {
       OrderEntity order;
       order.id = 3;
       order.orderCode = QStringLiteral("ORD-3");
       order.price = 800;
       rig.router->pushPage(RechargeCardPage::route(order));
       settleLayouts();
       return named(rig.router->currentPage(), "rechargeAmountBox");
     }},
    {"receipt", kReading,
     [](WidthsRig& rig) -> QWidget* {
       return named(rig.push<QWidget>(QStringLiteral("/confirm-bank-payment/57")), "uploadBox");
     }},
    {"materials", kList,
     [](WidthsRig& rig) -> QWidget* {
       MaterialsPage* page = rig.openMaterials();
       if (!page || !eventually([page] { return page->findChild<MaterialCard*>() != nullptr; })) return nullptr;
       return page->searchField();
     }},
    {"materials-filter", kForm,
     [](WidthsRig& rig) -> QWidget* {
       MaterialsPage* page = rig.openMaterials();
       if (!page) return nullptr;
       page->showFilter();
       return page->filterSheet();
     }},
    {"recovery", kForm,
     [](WidthsRig& rig) -> QWidget* {
       ForgotPasswordPage::route(*rig.router);
       settleLayouts();
       return named(rig.router->currentPage(), "recoveryEmailField");
     }},
    {"contact-form", kForm,
     [](WidthsRig& rig) -> QWidget* {
       return named(rig.pushBuilt([](QWidget* host) { return new ContactForm(host); }), "fullName");
     }},
    {"account-menu", kForm,
     [](WidthsRig& rig) -> QWidget* {
       return named(rig.pushBuilt([](QWidget* host) { return new AccountPage(host); }), "accountMenuRow");
     }},
    {"settings-menu", kForm,
     [](WidthsRig& rig) -> QWidget* {
       return named(rig.pushBuilt([](QWidget* host) { return new SettingsPage(host); }), "settingsMenuRow");
     }},
    {"news-filter", kForm, [](WidthsRig& rig) { return rig.filterSheet<FilterModal>(); }},
    {"subject-filter", kForm, [](WidthsRig& rig) { return rig.filterSheet<SubjectFilterModal>(); }},
};

class DesktopWidths : public testing::TestWithParam<Row> {};

TEST_P(DesktopWidths, ColumnKeepsItsWidthCentredOnTheWindow) {
  const Row& row = GetParam();
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    for (const QSize size : {QSize(1280, 720), QSize(1366, 768)}) {
      const QString shot = QStringLiteral("desktop-width-%1-%2x%3")
                               .arg(QString::fromLatin1(row.name))
                               .arg(size.width())
                               .arg(size.height());
      SCOPED_TRACE(shot.toStdString() + (dark ? " dark" : " light"));
      const ThemeData theme = AppTheme::theme(dark);
      QApplication::setPalette(theme.palette);
      WidthsRig rig;
      rig.window->setStyleSheet(theme.styleSheet);
      rig.window->resize(size);
      ASSERT_TRUE(settled(rig.window.get()));
      QWidget* column = row.open(rig);
      ASSERT_NE(column, nullptr);
      // Sheets and pages settle into the window before they are measured.
      ASSERT_TRUE(eventually([&] { return column->isVisible() && rig.window->size() == size; }));
      ASSERT_TRUE(settled(rig.window.get()));
      const QRect placed(column->mapTo(rig.window.get(), QPoint(0, 0)), column->size());
      EXPECT_GE(placed.width(), row.range.least) << "placed at " << placed.x() << " in " << size.width();
      EXPECT_LE(placed.width(), row.range.most) << "placed at " << placed.x() << " in " << size.width();
      const int left = placed.left();
      const int right = size.width() - placed.right() - 1;
      EXPECT_LE(std::abs(left - right), kCentreSlack) << "left " << left << ", right " << right;
      rig.shoot(shot, dark);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, DesktopWidths, testing::ValuesIn(kRows), [](const testing::TestParamInfo<Row>& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c)
    if (*c != '-') name += *c;
  return name;
});

}  // namespace desktop_widths_test
