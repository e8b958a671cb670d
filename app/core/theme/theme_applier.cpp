#include "core/theme/theme_applier.h"

#include <QApplication>
#include <QEasingCurve>
#include <QVariantAnimation>
#include <QWidget>
#include <utility>

#include "core/theme/app_theme_cubit.h"
#include "core/theme/system_theme.h"

namespace {

QColor blend(const QColor& from, const QColor& to, qreal t) {
  auto channel = [t](int a, int b) { return qRound(a + (b - a) * t); };
  return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()),
                channel(from.alpha(), to.alpha()));
}

QPalette blend(const QPalette& from, const QPalette& to, qreal t) {
  QPalette result = to;
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto r = static_cast<QPalette::ColorRole>(role);
      if (r == QPalette::NoRole) continue;
      result.setColor(group, r, blend(from.color(group, r), to.color(group, r), t));
    }
  }
  return result;
}

}  // namespace

LookSwitches& LookSwitches::instance() {
  static LookSwitches* switches = new LookSwitches;  // lives as long as the process
  return *switches;
}

void LookSwitches::announceEnd() {
  ++ended_;
  Q_EMIT switchEnded();
}

ThemeApplier::ThemeApplier(std::shared_ptr<AppThemeCubit> cubit, QWidget* root, QObject* parent)
    : QObject(parent), cubit_(std::move(cubit)), root_(root), appWide_(root == nullptr) {
  platformPaletteIsDark();  // snapshot before the app palette is replaced
  lightTheme_ = AppTheme::lightTheme(root);
  darkTheme_ = AppTheme::darkTheme(root);

  animation_ = new QVariantAnimation(this);
  animation_->setStartValue(0.0);
  animation_->setEndValue(1.0);
  animation_->setDuration(kDurationMs);
  animation_->setEasingCurve(QEasingCurve::Linear);
  connect(animation_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { setPalette(blend(from_, theme().palette, value.toReal())); });
  connect(animation_, &QVariantAnimation::finished, this, [this] { applyFully(theme()); });

  systemWatcher_ = new SystemThemeWatcher(this);
  connect(systemWatcher_, &SystemThemeWatcher::changed, this, [this](bool dark) {
    if (cubit_->mode() == ThemeMode::system) startTransition(dark);
  });

  // The first look goes on at once. The holder starts light; a system mode that is already in
  // force starts from the platform palette's answer and is corrected once the desktop replies.
  const ThemeMode mode = cubit_->mode();
  dark_ = mode == ThemeMode::system ? platformPaletteIsDark() : mode == ThemeMode::dark;
  applyFully(theme());
  if (mode == ThemeMode::system) followSystem(generation_);

  connect(cubit_.get(), &StateNotifier::changed, this, &ThemeApplier::follow);
}

ThemeApplier::~ThemeApplier() = default;

void ThemeApplier::follow() {
  ++generation_;
  const ThemeMode mode = cubit_->mode();
  if (mode == ThemeMode::system) {
    followSystem(generation_);
  } else {
    startTransition(mode == ThemeMode::dark);
  }
}

QCoro::Task<> ThemeApplier::followSystem(quint64 generation) {
  QPointer<ThemeApplier> self(this);
  const bool dark = co_await querySystemPrefersDark();
  if (!self || generation != generation_) co_return;
  startTransition(dark);
}

void ThemeApplier::startTransition(bool dark) {
  if (dark == dark_) return;  // already there, or already heading there
  from_ = currentPalette();   // mid-animation too: the new run starts where the old one is
  dark_ = dark;
  settled_ = false;
  animation_->stop();
  animation_->start();
}

void ThemeApplier::applyFully(const ThemeData& theme) {
  // Sheet first: re-polishing under a new sheet restores the palette a widget had before, so
  // the palette goes on last.
  if (root_) {
    if (root_->styleSheet() != theme.styleSheet) root_->setStyleSheet(theme.styleSheet);
    if (root_->font() != theme.font) root_->setFont(theme.font);
  } else if (appWide_) {
    if (qApp->styleSheet() != theme.styleSheet) qApp->setStyleSheet(theme.styleSheet);
    if (QApplication::font() != theme.font) QApplication::setFont(theme.font);
  }
  setPalette(theme.palette);
  settled_ = true;
  LookSwitches::instance().announceEnd();
  Q_EMIT applied(dark_);
}

bool ThemeApplier::isSettled() const { return settled_ && animation_->state() != QAbstractAnimation::Running; }

void ThemeApplier::setPalette(const QPalette& palette) {
  if (root_) {
    root_->setPalette(palette);
  } else if (appWide_) {
    QApplication::setPalette(palette);
  }
}

QPalette ThemeApplier::currentPalette() const {
  return root_ ? root_->palette() : appWide_ ? QApplication::palette() : theme().palette;
}
