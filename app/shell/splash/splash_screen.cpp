/*
 * Shows the brand while the start-up loads run, then moves to the main page.
 * SplashSetup::fromProviders gathers holders, loads and navigation; the constructor builds the
 * widgets, connects to the holders, starts the loads and sets the timer. Two routes lead out:
 * AuthSuccess calls leave at once, and the end of the wait runs loadToken. Customization and
 * palette changes go through render, which sets centre_ and customized_; paintEvent reads the
 * latter to pick the background. SplashBackdrop draws the same gradient on its own.
 */
#include "shell/splash/splash_screen.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "core/common/cubits/app_data_cubit.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/network_image/progress_ring.h"
#include "core/di/provider_scope.h"
#include "core/platform/window_manager.h"
#include "core/router/navigation.h"
#include "core/theme/app_theme.h"
#include "core/utils/all_images.h"
#include "core/utils/app_links.h"
#include "core/utils/text_styles.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "features/store/presentation/bloc/store_data_bloc.h"
#include "features/study/presentation/bloc/novels_bloc.h"

namespace {

// Holds the process-wide wait behind a reference, so the setter writes the value that later
// fromProviders calls read. A SplashSetup made directly keeps its own 7 s default.
std::chrono::milliseconds& defaultWaitValue() {
  static std::chrono::milliseconds wait = std::chrono::seconds(7);
  return wait;
}

constexpr QSize kBrandBox(300, 70);
constexpr int kLogoBox = 230;
constexpr int kLogoRadius = 24;
constexpr int kNameGap = 24;
constexpr int kVersionBand = 50;
constexpr int kVersionBottom = 32;

// An image asset, from the application's resources or its data folder; null when neither has it.
QPixmap assetPixmap(const QString& path) {
  for (const QString& candidate :
       {QStringLiteral(":/") + path,
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/") + path)}) {
    if (QFile::exists(candidate)) {
      QPixmap pixmap(candidate);
      // A file that exists but cannot be decoded does not end the search; the next candidate still
      // gets its turn.
      if (!pixmap.isNull()) return pixmap;
    }
  }
  return {};
}

// A label showing an asset fitted into a box; the brand's name in text where the asset is missing.
QLabel* assetLabel(const QString& path, QSize box, QColor textColor, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setAlignment(Qt::AlignCenter);
  label->setFixedSize(box);
  const QPixmap pixmap = assetPixmap(path);
  if (!pixmap.isNull()) {
    // The whole image stays visible: a 600 x 200 picture in the 300 x 70 box becomes 210 x 70.
    label->setPixmap(pixmap.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  } else {
    label->setText(QStringLiteral("Kelvora"));
    QFont font = label->font();
    // Half the box height: 35 px for the 70 px brand box, 115 px for the 230 px logo box.
    font.setPixelSize(box.height() / 2);
    font.setWeight(QFont::Bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, textColor);
    label->setPalette(palette);
  }
  return label;
}

void setTextColor(QLabel* label, QColor color) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

}  // namespace

void SplashScreen::setDefaultWait(std::chrono::milliseconds wait) { defaultWaitValue() = wait; }
std::chrono::milliseconds SplashScreen::defaultWait() { return defaultWaitValue(); }

SplashSetup SplashSetup::fromProviders(const QWidget* view) {
  SplashSetup setup;
  setup.appData = read<AppDataCubit>(view);
  setup.customization = read<AppCustomizationCubit>(view);
  setup.auth = read<AuthBloc>(view);
  setup.fetchStoreData = [store = read<StoreDataBloc>(view)] { store->add(FetchStoreData{}); };
  setup.fetchNovels = [novels = read<NovelsBloc>(view)] { novels->add(FetchNovels{}); };
  // The lambda captures nothing, so the coroutine needs nothing from the closure after it
  // suspends; windowManager lives in the coroutine's own frame. A failure is only logged, so the
  // move to the main page still follows.
  setup.makeMinimizable = []() -> QCoro::Task<> {
    WindowManager windowManager;
    const MethodResult result = co_await windowManager.setMinimizable(true);
    if (!result) qWarning("SplashScreen: setMinimizable: %s", qPrintable(result.error().message));
  };
  // The timer keeps a copy of go until the wait ends, which may be after the router is deleted;
  // the QPointer then turns the call into nothing.
  QPointer<Navigation> router = &navigationOf(view);
  setup.go = [router](const QString& location) {
    if (router) router->go(location);
  };
  setup.wait = SplashScreen::defaultWait();
  return setup;
}

SplashScreen::SplashScreen(SplashSetup setup, QWidget* parent) : QWidget(parent), setup_(std::move(setup)) {
  setObjectName(QStringLiteral("splashScreen"));

  column_ = new QWidget(this);
  auto* column = new QVBoxLayout(column_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // White marks on the brand gradient, the same in both looks.
  const ThemeRoles& roles = AppTheme::roles(false);
  ring_ = new ProgressRing(column_, roles.onColour);
  column->addWidget(ring_, 0, Qt::AlignHCenter);
  brand_ = assetLabel(AllImages::instance().kelvoraWhite, kBrandBox, roles.onColour, column_);
  column->addWidget(brand_, 0, Qt::AlignHCenter);
  logo_ = new NetworkImage(column_);
  logo_->setFixedSize(kLogoBox, kLogoBox);
  logo_->setCornerRadius(kLogoRadius);
  logo_->setRingColor(roles.onColour);
  logo_->setErrorWidget(assetLabel(AllImages::instance().kelvora, QSize(kLogoBox, kLogoBox), roles.glyphInk, nullptr));
  column->addWidget(logo_, 0, Qt::AlignHCenter);
  column->addSpacing(kNameGap);
  name_ = new QLabel(column_);
  name_->setAlignment(Qt::AlignCenter);
  column->addWidget(name_, 0, Qt::AlignHCenter);

  auto* page = new QVBoxLayout(this);
  page->addStretch(1);
  page->addWidget(column_, 0, Qt::AlignCenter);
  page->addStretch(1);

  version_ = new QLabel(getVersion(), this);
  version_->setAlignment(Qt::AlignCenter);

  // Connected before getCustomization is called, so a change announced during that call is not
  // missed. With this as receiver, the connection ends with the splash even if the cubit lives on.
  if (setup_.customization) connect(setup_.customization.get(), &StateNotifier::changed, this, &SplashScreen::render);
  // A member restored early leaves at once.
  if (setup_.auth) {
    // Reacts to changes only: a bloc already in AuthSuccess when the splash is built moves nothing
    // here, and the timer makes the move.
    connect(setup_.auth.get(), &StateNotifier::changed, this, [this] {
      if (std::holds_alternative<AuthSuccess>(setup_.auth->state())) leave();
    });
  }

  // The start-up loads, in their order, none awaited: they finish in their holders.
  if (setup_.appData) setup_.appData->getData();
  if (setup_.fetchStoreData) setup_.fetchStoreData();
  if (setup_.fetchNovels) setup_.fetchNovels();

  // The wait belongs to the application, not to the splash: it runs out even when the splash
  // has gone, and only its move checks that the splash is still there.
  QTimer::singleShot(setup_.wait, QCoreApplication::instance(),
                     [splash = QPointer<SplashScreen>(this), auth = setup_.auth,
                      makeMinimizable = setup_.makeMinimizable, go = setup_.go] {
                       // The returned task is not awaited. QCoro starts it at once, so
                       // AuthLoadInitial is added when loadToken first suspends or returns,
                       // whether or not the move has happened.
                       loadToken(splash, makeMinimizable, go);
                       if (auth) auth->add(AuthLoadInitial{});
                     });

  if (setup_.customization) setup_.customization->getCustomization();
  // Sets the first look even when no holder announces a change; without a customization cubit the
  // centre becomes the brand.
  render();
}

bool SplashScreen::isShown(const QPointer<SplashScreen>& splash) {
  return splash && splash->isVisibleTo(splash->window());
}

// The parameters are taken by value so that they live in the coroutine's frame; the timer's lambda
// may be gone before the await resumes.
QCoro::Task<> SplashScreen::loadToken(QPointer<SplashScreen> splash, std::function<QCoro::Task<>()> makeMinimizable,
                                      std::function<void(const QString&)> go) {
  if (!isShown(splash)) co_return;
  if (makeMinimizable) co_await makeMinimizable();
  // Checked again because the splash may have been left or deleted during the await, for instance
  // by leave after an AuthSuccess; a second go would then pull the user back to the main page.
  if (!isShown(splash) || !go) co_return;
  go(kMainLocation);
}

void SplashScreen::leave() {
  // Going may delete this page: work on a copy.
  const auto go = setup_.go;
  if (go) go(kMainLocation);
}

void SplashScreen::render() {
  std::shared_ptr<const AppCustomization> customization;
  bool loading = false;
  if (setup_.customization) {
    // std::get throws on any other alternative, so a new state type in this cubit needs handling
    // here first.
    const auto& state = std::get<AppCustomizationInitial>(setup_.customization->state());
    customization = state.customization;
    loading = state.loading;
  }
  customized_ = customization != nullptr;
  // Loading wins over a known customization: a reload with one present shows the ring, while
  // customized_ stays true and keeps the plain background.
  centre_ = loading ? Centre::loading : customized_ ? Centre::customization : Centre::brand;

  ring_->setVisible(centre_ == Centre::loading);
  brand_->setVisible(centre_ == Centre::brand);
  logo_->setVisible(centre_ == Centre::customization);
  name_->setVisible(centre_ == Centre::customization);
  if (centre_ == Centre::customization) {
    const QUrl address(customization->appLogo);
    // Renders repeat, for example on a theme switch, so an unchanged address is not set again
    // unless the image is still empty.
    if (logo_->url() != address || logo_->status() == NetworkImage::Status::empty) logo_->setUrl(address);
    name_->setText(customization->appName);
  }

  const ThemeData theme = AppTheme::theme(brightnessOf(this) == Brightness::dark, this);
  const TextStyle nameStyle = textDisplayMd(this, 600);
  name_->setFont(nameStyle.font);
  setTextColor(name_, theme.onSurface());
  QColor versionColor = theme.roles.onColour;
  versionColor.setAlphaF(0.7);
  setTextColor(version_, customized_ ? theme.onSurface() : versionColor);
  // customized_ affects paintEvent but is no widget property, so the background needs this
  // explicit repaint.
  update();
}

void SplashScreen::layoutBottom() {
  // The label is outside the layouts, so it does not shift the centred column. At a height of 800
  // it starts at 718 and ends at 768, leaving 32 below.
  version_->setGeometry(0, height() - kVersionBottom - kVersionBand, width(), kVersionBand);
}

void SplashScreen::resizeEvent(QResizeEvent* event) {
  layoutBottom();
  QWidget::resizeEvent(event);
}

// render sets palettes on the labels, not on the splash itself, so it does not trigger this event
// again.
void SplashScreen::changeEvent(QEvent* event) {
  // A theme switch recolours the plain surface, the name and the version.
  if (event->type() == QEvent::PaletteChange && column_) render();
  QWidget::changeEvent(event);
}

void SplashScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (customized_) {
    painter.fillRect(rect(), AppTheme::theme(brightnessOf(this) == Brightness::dark, this).surface());
    return;
  }
  paintSplashGradient(painter, rect(), this);
}

void paintSplashGradient(QPainter& painter, const QRect& area, const QWidget* view) {
  // Both points share one x, which makes the gradient vertical. QRect::bottom() is top + height -
  // 1, hence the + 1: an 800 px area from 0 ends at 800, not 799.
  QLinearGradient gradient(QPointF(area.center().x(), area.top()), QPointF(area.center().x(), area.bottom() + 1));
  // The brand gradient, top to bottom. Its middle, behind the white title, is the brand orange at
  // 80 % brightness, deep enough for the white title and logo to read at 4.5 : 1.
  const ThemeData& colours = AppTheme::colours(brightnessOf(view) == Brightness::dark);
  gradient.setColorAt(0.0, colours.primary());
  gradient.setColorAt(0.5, colours.roles.splashMiddle);
  gradient.setColorAt(1.0, colours.roles.splashDeep);
  painter.fillRect(area, gradient);
}

SplashBackdrop::SplashBackdrop(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("splashBackdrop"));
  // Paints every pixel itself: nothing of the window's grey shows through.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// At equal size and brightness this matches the splash's own gradient, so replacing the backdrop
// causes no jump in colour.
void SplashBackdrop::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintSplashGradient(painter, rect(), this);
}
