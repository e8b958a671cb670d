#include "core/common/widgets/furniture/kit_theme.h"

#include <QEvent>
#include <QWidget>
#include <cmath>
#include <utility>

#include "core/theme/theme_applier.h"
#include "core/utils/text_styles.h"

// The parent carries the look: a view's own style sheet may repaint its own window colour.
bool kitIsDark(const QWidget* context) {
  const QWidget* source = context && context->parentWidget() ? context->parentWidget() : context;
  return brightnessOf(source) == Brightness::dark;
}

const ThemeData& kitThemeOfLook(bool dark) {
  static const ThemeData light = AppTheme::lightTheme();
  static const ThemeData darkTheme = AppTheme::darkTheme();
  return dark ? darkTheme : light;
}

const ThemeData& kitTheme(const QWidget* context) { return kitThemeOfLook(kitIsDark(context)); }

namespace {

// Watches one widget's palette: the look is read again on every change (the theme's animation
// changes the palette many times) and the widget restyled only when it has turned. A new style
// sheet puts back the palettes its children had when first polished: at the end of a switch of
// look the widget restyles at once, when the theme says the switch has ended; any other style
// change restyles once more on the next turn of the event loop, after every widget is polished.
class LookFollower : public QObject {
 public:
  LookFollower(QWidget* widget, std::function<void()> restyle)
      : QObject(widget), widget_(widget), restyle_(std::move(restyle)), dark_(kitIsDark(widget)) {
    widget->installEventFilter(this);
    connect(&LookSwitches::instance(), &LookSwitches::switchEnded, this, [this] { run(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != widget_ || restyling_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
      // An application-wide palette reaches a widget without a palette of its own as an
      // application palette change.
      case QEvent::PaletteChange:
      case QEvent::ApplicationPaletteChange:
      case QEvent::ParentChange:
      // A widget whose own style sheet sets its colours no longer hears of its parent's palette,
      // so a card built apart and placed in a dark page later is read again when it shows.
      case QEvent::Show:
        if (kitIsDark(widget_) != dark_) run();
        break;
      case QEvent::StyleChange:
        if (!pending_) {
          pending_ = true;
          // Also after a switch's own restyle: a parent that restyles at the same end may set a sheet
          // of its own, which puts this widget's first palettes back once more.
          QMetaObject::invokeMethod(
              this,
              [this] {
                pending_ = false;
                run();
              },
              Qt::QueuedConnection);
        }
        break;
      default: break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void run() {
    dark_ = kitIsDark(widget_);
    restyling_ = true;  // the restyle's own style and palette changes are not a new look
    restyle_();
    restyling_ = false;
  }

  QWidget* widget_;
  std::function<void()> restyle_;
  bool dark_;
  bool restyling_ = false;
  bool pending_ = false;
};

}  // namespace

void kitFollowLook(QWidget* widget, std::function<void()> restyle) {
  if (!widget || !restyle) return;
  restyle();
  new LookFollower(widget, std::move(restyle));
}

QString kitCss(const QColor& color) {
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(color.red())
      .arg(color.green())
      .arg(color.blue())
      .arg(color.alpha());
}

QColor kitWithAlpha(QColor color, int alpha) {
  color.setAlpha(alpha);
  return color;
}

namespace {
double relativeLuminance(const QColor& colour) {
  const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  const QColor rgb = colour.toRgb();
  return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}
}  // namespace

double kitContrast(const QColor& a, const QColor& b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor kitReadableOn(const QColor& text, const QColor& background, double ratio) {
  if (kitContrast(text, background) >= ratio) return text;
  const QColor hsl = text.toHsl();
  const bool darken = relativeLuminance(background) > 0.18;  // the middle grey's luminance
  // Steps of 1 % lightness: the first that reads is the smallest change.
  for (int step = 1; step <= 100; ++step) {
    const double lightness = std::clamp(hsl.lightnessF() + (darken ? -step : step) / 100.0, 0.0, 1.0);
    const QColor candidate = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness, text.alphaF()).toRgb();
    if (kitContrast(candidate, background) >= ratio) return candidate;
  }
  const ThemeRoles& roles = AppTheme::roles(false);
  return darken ? roles.glyphInk : roles.onColour;
}

QLinearGradient kitOrangeToBlue(const QWidget* context) {
  const ThemeRoles& roles = kitTheme(context).roles;
  QLinearGradient ramp(0, 0, 1, 0);
  ramp.setColorAt(0, roles.rampOrange);
  ramp.setColorAt(1, roles.rampBlue);
  return ramp;
}
