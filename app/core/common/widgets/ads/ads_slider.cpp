/*
 * Shows adverts as pictures that slide sideways through a masked box, with a row of marks below.
 * The first show event starts load(), which stores the list and has rebuild() make one picture per
 * advert. The timer then calls turn(), which moves the current index at once and lets the
 * animation drive the position property; each new position goes through placeSlides(), which works
 * out the geometry. Mouse events on the pictures arrive in eventFilter(), which holds back turning
 * during a press and hands a left click to tapAdvert(). load() and open() test a QPointer after
 * waiting, since the slider may be gone by then.
 */
#include "core/common/widgets/ads/ads_slider.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QRegion>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

#include "core/apis/quick_api.h"
#include "core/apis/service_address.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/gates/feature_gate.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/error/server_exception.h"
#include "core/router/navigation.h"
#include "core/state/start_detached.h"
#include "core/utils/app_links.h"
#include "core/utils/member_text.h"

namespace {

// The row of position marks: one bar per advert, the one in view in the accent red.
class SliderMarks : public QWidget {
 public:
  explicit SliderMarks(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("sliderMarks")); }

  // Hides QWidget::show(), so code holding the marks as a plain widget must cast to SliderMarks to
  // reach it. A bar has spacing on both sides: three adverts give 3 * (14 + 2 * 2) = 54 pixels.
  void show(int count, int current) {
    count_ = count;
    current_ = current;
    setFixedSize(count * (AdsSlider::kMarkWidth + 2 * AdsSlider::kMarkSpacing), AdsSlider::kMarkHeight);
    update();
  }
  int current() const { return current_; }
  int count() const { return count_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const ThemeData& theme = kitTheme(this);
    for (int i = 0; i < count_; ++i) {
      const int x = i * (AdsSlider::kMarkWidth + 2 * AdsSlider::kMarkSpacing) + AdsSlider::kMarkSpacing;
      painter.fillRect(x, 0, AdsSlider::kMarkWidth, AdsSlider::kMarkHeight,
                       i == current_ ? theme.primary() : theme.roles.neutralGrey);
    }
  }

 private:
  int count_ = 0;
  int current_ = 0;
};

// Where slide `index` stands from the position, wrapped so that every slide has a neighbour on
// both sides: in (-count / 2, count / 2], so the next slide of two waits on the right.
qreal wrappedDistance(int index, qreal position, int count) {
  const qreal half = count / 2.0;
  // With three slides at position 0, slide 2 gives fmod(1.5 - 2, 3) = -0.5, raised to 2.5, so the
  // distance is 1.5 - 2.5 = -1: it waits on the left. The correction is needed because fmod keeps
  // the sign of its first argument.
  qreal rest = std::fmod(half - (index - position), static_cast<qreal>(count));
  if (rest < 0) rest += count;
  return half - rest;
}

// The click report: its answer and its failures change nothing on screen.
QCoro::Task<> reportClick(QuickApi reporter, qint64 advertId) {
  try {
    co_await reporter.monitorClick(advertId);
  } catch (const ServerException& e) {
    qDebug() << "AdsSlider: the click was not reported:" << e.message;
  }
}

}  // namespace

AdsSlider::AdsSlider(QWidget* parent, Options options) : QWidget(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("AdsSlider"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, kGap);
  column->setSpacing(kMarksTop);
  box_ = new QWidget(this);
  box_->setObjectName(QStringLiteral("sliderBox"));
  column->addWidget(box_);
  marks_ = new SliderMarks(this);
  column->addWidget(marks_, 0, Qt::AlignHCenter);
  // Needs box_ to exist already, as it sizes and masks it.
  setBoxWidth(kBoxWidth);

  animation_ = new QPropertyAnimation(this, "position", this);
  animation_->setDuration(static_cast<int>(kSlideDuration.count()));
  animation_->setEasingCurve(QEasingCurve::OutCubic);
  timer_.setInterval(kTurnInterval);
  connect(&timer_, &QTimer::timeout, this, &AdsSlider::turn);
  rebuild();
}

AdsSlider::~AdsSlider() = default;

QWidget* AdsSlider::gated(QWidget* parent, Options options) {
  return new FeatureGate(MobileAppFeatured::promosBanner, new AdsSlider(nullptr, std::move(options)), parent);
}

QUrl AdsSlider::pictureAddress(const QString& fileName) {
  QStringList segments;
  // Dot segments are dropped, not resolved: "a/../b/pic.png" becomes folder "serve/a/b" and name
  // "pic.png". A name with nothing left gives an empty address.
  for (const QString& segment : fileName.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    if (segment != QLatin1String(".") && segment != QLatin1String("..")) segments.append(segment);
  if (segments.isEmpty()) return {};
  const QString name = segments.takeLast();
  segments.prepend(QStringLiteral("serve"));
  return NetworkImage::storageUrl(segments.join(QLatin1Char('/')), name);
}

void AdsSlider::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Set before the load starts and not reset here, so hiding and showing again neither repeats a
  // load nor retries a failed one.
  if (!started_) {
    started_ = true;
    startDetached(load(), this, QStringLiteral("loading the adverts"));
  }
  if (options_.turnsByItself && ads_.size() > 1) timer_.start();
}

void AdsSlider::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  timer_.stop();
}

QCoro::Task<> AdsSlider::load() {
  QPointer<AdsSlider> self(this);
  QuickApi api(nullptr, nullptr, options_.preferences, options_.reachability);
  QList<AdsModel> ads;
  QString error;
  try {
    ads = co_await api.getAds();
  } catch (const ServerException& e) {
    error = e.message;
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  // A list for a slider that has gone is dropped.
  if (!self) co_return;
  // The state is complete before rebuild() reads it, and loadEnded goes out last so that listeners
  // find the new slides in place.
  loaded_ = true;
  errorMessage_ = error;
  ads_ = error.isEmpty() ? std::move(ads) : QList<AdsModel>();
  currentIndex_ = 0;
  position_ = 0;
  rebuild();
  // showEvent() ran while the list was still empty and left the timer off. If the slider is hidden
  // now, the next show event starts it.
  if (isVisible() && options_.turnsByItself && ads_.size() > 1) timer_.start();
  emit loadEnded();
}

void AdsSlider::rebuild() {
  // The list is emptied straight after the deletion because the height change below can bring a
  // resize event, and placeSlides() would then touch deleted slides.
  qDeleteAll(slides_);
  slides_.clear();
  // Until an advert is there the slider takes no space, nor after a failed load, even should a
  // placer show it again.
  const bool empty = ads_.isEmpty();
  box_->setVisible(!empty);
  marks_->setVisible(!empty);
  setFixedHeight(empty ? 0 : kBoxHeight + kMarksTop + kMarkHeight + kGap);
  if (!errorMessage_.isEmpty()) {
    // A failed load hides the slider: nothing is shown, nothing is reported.
    hide();
    return;
  }
  for (int i = 0; i < ads_.size(); ++i) {
    auto* slide = new NetworkImage(box_);
    slide->setObjectName(QStringLiteral("advert%1").arg(i));
    slide->setFit(NetworkImage::Fit::cover);
    slide->setCornerRadius(kCornerRadius);
    slide->setCursor(Qt::PointingHandCursor);
    slide->setToolTip(plainToolTip(cutShortText(ads_[i].title)));
    slide->setUrl(pictureAddress(ads_[i].filename));
    slide->installEventFilter(this);
    // A child added to a parent that is already visible stays hidden until it is shown.
    slide->show();
    slides_.append(slide);
  }
  static_cast<SliderMarks*>(marks_)->show(static_cast<int>(ads_.size()), currentIndex_);
  placeSlides();
}

void AdsSlider::setPosition(qreal position) {
  position_ = position;
  placeSlides();
}

void AdsSlider::setBoxWidth(int width) {
  width = std::max(width, 1);
  boxWidth_ = width;
  box_->setFixedSize(width, kBoxHeight);
  QPainterPath rounded;
  rounded.addRoundedRect(QRectF(0, 0, width, kBoxHeight), kCornerRadius, kCornerRadius);
  // Clips the neighbouring slides to the rounded outline of the box, since they reach past its
  // edges.
  box_->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
  setFixedWidth(width);
  placeSlides();
}

void AdsSlider::placeSlides() {
  const int count = static_cast<int>(slides_.size());
  // At width 400 a slide's step is 320 and the left edge 40. The current picture covers 40 to 348,
  // the next starts at 360 and the previous ends at 28, so both neighbours peek in.
  const int slideWidth = qRound(boxWidth_ * kSlideFraction);
  const int left = (boxWidth_ - slideWidth) / 2;
  for (int i = 0; i < count; ++i) {
    const qreal distance = count > 1 ? wrappedDistance(i, position_, count) : 0;
    const int x = left + qRound(distance * slideWidth);
    slides_[i]->setGeometry(x, 0, slideWidth - kSlideMargin, kBoxHeight);
  }
}

void AdsSlider::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeSlides();
}

void AdsSlider::turn() {
  const int count = static_cast<int>(ads_.size());
  // The timer keeps running during a hold; its ticks just do nothing, so turning resumes on the
  // first tick after release.
  if (held_ || count < 2) return;
  const int from = currentIndex_;
  currentIndex_ = (from + 1) % count;
  static_cast<SliderMarks*>(marks_)->show(count, currentIndex_);
  animation_->stop();
  animation_->setStartValue(static_cast<qreal>(from));
  // The end value is deliberately not wrapped. From the last of three slides the position runs
  // from 2 to 3, where wrappedDistance() puts slide 0 in the centre, so the movement keeps its
  // direction; the next turn starts again from 0.
  animation_->setEndValue(static_cast<qreal>(from + 1));
  animation_->start();
}

bool AdsSlider::eventFilter(QObject* watched, QEvent* event) {
  auto* slide = qobject_cast<NetworkImage*>(watched);
  const int index = slide ? static_cast<int>(slides_.indexOf(slide)) : -1;
  if (index < 0) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::MouseButtonPress) {
    // The pointer holds the slide: no turn until it lets go.
    held_ = true;
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    held_ = false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // A release outside the slide ends the hold without counting as a tap.
    if (mouse->button() == Qt::LeftButton && slide->rect().contains(mouse->position().toPoint())) tapAdvert(index);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void AdsSlider::tapAdvert(int index) {
  if (index < 0 || index >= ads_.size()) return;
  const AdsModel& ad = ads_[index];
  // The report goes out without waiting; its result and its failures change nothing here.
  QuickApi reporter(nullptr, nullptr, options_.preferences, options_.reachability);
  // The reporter is moved into the coroutine's own parameter, so it lives as long as the request
  // and does not depend on this function's scope.
  startDetached(reportClick(std::move(reporter), ad.id), nullptr, QStringLiteral("reporting an advert's click"));
  startDetached(open(ad.link), this, QStringLiteral("opening an advert's link"));
}

QCoro::Task<> AdsSlider::open(QString link) {
  QPointer<AdsSlider> self(this);
  bool opened = false;
  // The test is case-sensitive. A link with another scheme, such as "mailto:x", has a colon and
  // matches neither branch, so nothing opens and linkHandled reports false.
  if (link.startsWith(QLatin1String("https://"))) {
    // No route opener: an address goes to the browser or nowhere.
    QString address = link;
    std::function<bool(const QString&)> noRoutes;
    opened = co_await openLink(std::move(address), std::move(noRoutes));
  } else if (!link.contains(QLatin1Char(':'))) {
    // Any other text names a route; the link rule lets through only routes links may open.
    std::function<bool(const QString&)> openRoute = options_.openRoute;
    if (!openRoute) {
      // Captures the guarded pointer instead of this, because the route may be opened after the
      // slider is destroyed.
      openRoute = [self](const QString& name) {
        if (!self) return false;
        navigationOf(self).pushNamed(name);
        return true;
      };
    }
    QString name = link;
    opened = co_await openLink(std::move(name), std::move(openRoute));
  }
  if (self) emit self->linkHandled(link, opened);
}
