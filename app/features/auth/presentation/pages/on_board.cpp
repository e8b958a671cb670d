/*
 * Draws and drives the welcome slides and leads on to sign-in, sign-up or the guest area. One
 * position, counted in slides and held by the controller, feeds both the row of pictures and the
 * dots, which repaint on its change signal. A drag writes that position directly, while a release,
 * a wheel step, an arrow key and goToSlide go through settle, which animates it to a whole slide
 * and at once switches the index that picks the background. The stored flag is read once while the
 * page is built and can send the visitor to "/".
 */
#include "features/auth/presentation/pages/on_board.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPropertyAnimation>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/asset_picture.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/look_logo.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "core/state/start_detached.h"
#include "core/utils/all_images.h"
#include "core/utils/text_styles.h"
#include "features/auth/data/datasources/auth_user_data_local_source.h"
#include "features/auth/presentation/widgets/auth_page_parts.h"

// The order carries meaning: a slide's index also picks its painted motif and its background
// colours, and backgroundStart and backgroundEnd hold exactly four entries each. A slide added
// here needs an entry there too.
const QList<OnboardingModel>& OnboardingData::data() {
  static const QList<OnboardingModel> slides{
      {QStringLiteral("Study and practice for \n any CBT"), QStringLiteral("assets/images/screen1.png")},
      {QStringLiteral("Ask questions, join \n study groups"), QStringLiteral("assets/images/screen2.png")},
      {QStringLiteral("Access to premium \n educational resources"), QStringLiteral("assets/images/screen3.png")},
      {QStringLiteral("Latest news and events \n updates"), QStringLiteral("assets/images/screen4.png")},
  };
  return slides;
}

void OnboardingController::setPage(qreal page) {
  // With four slides 3.4 becomes 3 and -0.2 becomes 0. The inner max keeps the upper bound at 0
  // when there are no slides, since std::clamp needs a lower bound that is not above the upper
  // one.
  page = std::clamp(page, 0.0, static_cast<qreal>(std::max(0, count_ - 1)));
  // qFuzzyCompare compares relative to the size of its operands and is of no use near 0, so both
  // sides are shifted by one. An unchanged position emits nothing, which spares the repaints while
  // a drag pulls beyond either end.
  if (qFuzzyCompare(page + 1, page_ + 1)) return;
  page_ = page;
  emit pageChanged(page_);
}

namespace {

// Pixels between the picture's area and the first title line; the slide's paintEvent also takes
// them off the picture's height.
constexpr int kTitleGap = 43;
constexpr int kTitleSize = 24;

// Between 0 and 1: how far slide `index` is the current one at `page`.
qreal nearness(qreal page, int index) { return std::max(0.0, 1.0 - std::abs(page - index)); }

// The dots under the logo.
class Dots : public QWidget {
 public:
  Dots(OnboardingHeader* header, int count, QWidget* parent) : QWidget(parent), header_(header), count_(count) {
    setObjectName(QStringLiteral("onboardingDots"));
    // The extra dot width at the end is room for the stretch. Its sum over the dots is one dot
    // width at any position, so the row never changes length: for four dots 4 * 12 + 3 * 8 + 12 =
    // 84, and at page 1.5 the widths 12, 18, 18 and 12 with three gaps give 84 again.
    setFixedSize(
        count * OnboardingHeader::kDotWidth + (count - 1) * OnboardingHeader::kDotGap + OnboardingHeader::kDotWidth,
        OnboardingHeader::kDotHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeData& theme = kitTheme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    qreal x = 0;
    for (int i = 0; i < count_; ++i) {
      const qreal w = header_->dotWidth(i);
      // How far the dot is stretched: a width of 12 gives 0, 18 gives 0.5 and 24 gives 1.
      const qreal t = (w - OnboardingHeader::kDotWidth) / OnboardingHeader::kDotWidth;
      const QColor from = theme.roles.welcomeDot;
      const QColor to = theme.primary();
      // Only the opacity is blended. The hue is the primary colour throughout, and a resting dot
      // takes no more than its alpha from welcomeDot.
      QColor mixed = to;
      mixed.setAlphaF(from.alphaF() + (to.alphaF() - from.alphaF()) * t);
      p.setBrush(mixed);
      p.drawRoundedRect(QRectF(x, 0, w, OnboardingHeader::kDotHeight), 2, 2);
      x += w + OnboardingHeader::kDotGap;
    }
  }

 private:
  OnboardingHeader* header_;
  int count_;
};

// The dark look's variant of a slide's picture: "screen1.png" is drawn again for the dark page as
// "screen1-dark.png".
QString slideImageOfLook(const QString& image, bool dark) {
  if (!dark) return image;
  const qsizetype dot = image.lastIndexOf(QLatin1Char('.'));
  // Without an extension the suffix goes at the end, so "screen1" becomes "screen1-dark".
  return dot < 0 ? image + QStringLiteral("-dark") : image.left(dot) + QStringLiteral("-dark") + image.mid(dot);
}

// A slide's picture: its shipped image of the look fitted into the room above the title, at most
// 400 high; without it, a screen in the brand colours with the slide's motif on it, painted.
void paintSlidePicture(QPainter& p, const QRectF& area, int slide, const ThemeData& theme) {
  // This height, capped at 320, sizes the painted screen; the shipped image has its own cap below.
  // Under 40 pixels neither of them is drawn.
  const qreal h = std::min(area.height(), 320.0);
  if (h < 40) return;
  const qreal shownHeight = std::min(area.height(), 400.0);
  const QRectF shown(area.left(), area.center().y() - shownHeight / 2, area.width(), shownHeight);
  const QString& image = OnboardingData::data()[slide].image;
  // Chosen while painting, so that the slides follow a look switched while they are shown.
  if (theme.dark && paintAssetPicture(p, slideImageOfLook(image, true), shown)) return;
  // Reached in the light look, and in the dark one when its own variant could not be painted, so
  // the plain image comes before the painted screen.
  if (paintAssetPicture(p, image, shown)) return;
  // Screen, stand and foot share the height h: for 320 the screen is 464 wide and 256 high, the
  // stand 32 high and the foot 8, which makes 296.
  const qreal w = h * 1.45;
  const QRectF screen(area.center().x() - w / 2, area.center().y() - h / 2, w, h * 0.8);
  p.setPen(Qt::NoPen);
  p.setBrush(theme.roles.brandTint);
  p.drawEllipse(screen.center(), w * 0.62, h * 0.5);
  p.setBrush(theme.roles.ink);
  p.drawRoundedRect(screen, 14, 14);
  const QRectF glass = screen.adjusted(10, 10, -10, -10);
  p.setBrush(theme.roles.paleFill);
  p.drawRoundedRect(glass, 8, 8);
  p.setBrush(theme.roles.ink);
  p.drawRect(QRectF(screen.center().x() - 12, screen.bottom(), 24, h * 0.1));
  p.drawRoundedRect(QRectF(screen.center().x() - w * 0.18, screen.bottom() + h * 0.1, w * 0.36, 8), 4, 4);
  const QColor brand = theme.primary();
  const QColor soft = theme.roles.welcomeDot;
  // The motifs are laid out in tenths of the glass's height, so they scale with it; for h = 320
  // the glass is 236 high and u is 23.6.
  const qreal u = glass.height() / 10;
  switch (slide) {
    // The marks are centred at 3.6, 5.1, 6.6 and 8.1 u, and each bar, 0.8 u high, starts 0.4 u
    // above its mark's centre to line up with it. The third one is the ticked one.
    case 0:  // a question with four options, one ticked
      p.setBrush(soft);
      p.drawRoundedRect(QRectF(glass.left() + u, glass.top() + u, glass.width() - 2 * u, u * 1.4), 4, 4);
      for (int i = 0; i < 4; ++i) {
        p.setBrush(i == 2 ? brand : soft);
        p.drawEllipse(QPointF(glass.left() + 1.6 * u, glass.top() + (3.6 + 1.5 * i) * u), u * 0.45, u * 0.45);
        p.setBrush(soft);
        p.drawRoundedRect(
            QRectF(glass.left() + 2.6 * u, glass.top() + (3.2 + 1.5 * i) * u, glass.width() * 0.5, u * 0.8), 3, 3);
      }
      break;
    case 1:  // two chat bubbles
      p.setBrush(soft);
      p.drawRoundedRect(QRectF(glass.left() + u, glass.top() + u, glass.width() * 0.55, u * 2.6), 10, 10);
      p.setBrush(brand);
      p.drawRoundedRect(
          QRectF(glass.right() - u - glass.width() * 0.55, glass.top() + 4.4 * u, glass.width() * 0.55, u * 2.6), 10,
          10);
      p.setBrush(soft);
      for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(glass.left() + (2 + i) * u * 1.2, glass.bottom() - 1.4 * u), u * 0.4, u * 0.4);
      break;
    case 2:  // a shelf of books
      // The heights run 5.5, 6.5, 7.5, 5.5 and 6.5 u. Subtracting each from the same base line,
      // one u above the glass's bottom, makes the books stand on the shelf; steps of 1.6 u with
      // books 1.2 u wide leave gaps of 0.4 u.
      for (int i = 0; i < 5; ++i) {
        p.setBrush(i % 2 ? soft : brand);
        const qreal bh = u * (5.5 + (i % 3));
        p.drawRoundedRect(QRectF(glass.left() + u * (1.5 + i * 1.6), glass.bottom() - u - bh, u * 1.2, bh), 3, 3);
      }
      p.setBrush(theme.roles.ink);
      p.drawRect(QRectF(glass.left() + u, glass.bottom() - u, glass.width() - 2 * u, 3));
      break;
    default:  // a news page with a headline picture
      p.setBrush(brand);
      p.drawRoundedRect(QRectF(glass.left() + u, glass.top() + u, glass.width() * 0.4, u * 4), 6, 6);
      p.setBrush(soft);
      // Four short lines beside the picture, from 1.2 to 4.2 u down, then three over the full
      // width from 6 u on, below the picture's end at 5 u.
      for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(glass.left() + glass.width() * 0.45 + u, glass.top() + (1.2 + i) * u,
                                 glass.width() * 0.45 - 2 * u, u * 0.6),
                          3, 3);
      for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(glass.left() + u, glass.top() + (6 + 1.1 * i) * u, glass.width() - 2 * u, u * 0.6), 3,
                          3);
      break;
  }
}

}  // namespace

// The row of slides, one in view at a time; dragging moves the row and lets it settle on the
// nearest slide, the wheel and the arrow keys step by one.
class OnboardingSlides : public QWidget {
 public:
  // The page's controller must exist by now, so OnBoard creates it before this widget.
  OnboardingSlides(OnBoard* page, QWidget* parent) : QWidget(parent), page_(page) {
    setObjectName(QStringLiteral("onboardingSlides"));
    // A click gives the row the focus. Arrow keys are not handled here; Qt passes the ignored key
    // event up to OnBoard, which does.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
    connect(page->controller(), &OnboardingController::pageChanged, this, qOverload<>(&QWidget::update));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeData& theme = kitTheme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = this->font();
    font.setPixelSize(kTitleSize);
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.02 * kTitleSize);
    const qreal lineHeight = kTitleSize * 1.7;
    const auto& slides = OnboardingData::data();
    const qreal position = page_->controller()->page();
    for (int i = 0; i < slides.size(); ++i) {
      // At position 1.5 and a width of 400, slide 1 starts at -200 and slide 2 at 200, so both
      // show by half; slides 0 and 3 lie at -600 and 600 and are skipped. A width of 0 skips them
      // all.
      const qreal offset = (i - position) * width();
      if (std::abs(offset) >= width()) continue;
      const QStringList lines = slides[i].title.split(QLatin1Char('\n'));
      const qreal textHeight = lines.size() * lineHeight;
      // The title gets its room first and the picture the rest: two lines of 40.8 and the gap of
      // 43 leave 375.4 of a height of 500. In a very low widget the height stops at 0 and no
      // picture is drawn.
      const QRectF picture(offset, 0, width(), std::max(0.0, height() - kTitleGap - textHeight));
      paintSlidePicture(p, picture, i, theme);
      p.setFont(font);
      p.setPen(theme.roles.strongText);
      qreal y = picture.bottom() + kTitleGap;
      for (const QString& line : lines) {
        // The titles have blanks around their line break, which would push the centred text aside.
        p.drawText(QRectF(offset, y, width(), lineHeight), Qt::AlignCenter, line.trimmed());
        y += lineHeight;
      }
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    dragStart_ = event->position().x();
    dragFrom_ = page_->controller()->page();
    // A running animation would go on writing the position against the drag. The drag starts from
    // wherever the row stands, which may be between two slides.
    page_->settle_->stop();
    setCursor(Qt::ClosedHandCursor);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!dragStart_ || width() <= 0) return;
    // Pulling left moves on: from slide 1, 100 pixels to the left at a width of 400 give 1.25. The
    // distance is taken from the press and not from the last move, and setPage holds the result
    // within the slides.
    page_->controller()->setPage(dragFrom_ - (event->position().x() - *dragStart_) / width());
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (!dragStart_) return;
    const qreal moved = width() > 0 ? (*dragStart_ - event->position().x()) / width() : 0;
    dragStart_.reset();
    setCursor(Qt::OpenHandCursor);
    // A drag of a sixth of the width turns one slide on from the current one, also while the row
    // still settles from the drag before.
    const int step = moved > 1.0 / 6 ? 1 : (moved < -1.0 / 6 ? -1 : 0);
    // The step counts from the settled index and not from the dragged position, so even a long
    // drag turns one slide. A step of 0 still calls settle, which brings the row back.
    page_->settle(page_->currentIndex() + step);
  }
  void wheelEvent(QWheelEvent* event) override {
    const QPoint delta = event->angleDelta();
    // The axis with the larger movement decides, the vertical one on a tie. Only the sign is used
    // below: a negative delta moves to the next slide.
    const int step = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    if (step == 0) return;
    page_->settle(page_->currentIndex() + (step < 0 ? 1 : -1));
    event->accept();
  }

 private:
  OnBoard* page_;
  // The x of the press, empty while no drag is under way. It is optional because 0 is a valid x.
  std::optional<qreal> dragStart_;
  qreal dragFrom_ = 0;
};

OnboardingHeader::OnboardingHeader(OnboardingController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  setObjectName(QStringLiteral("onboardingHeader"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(25);
  // 365 by 96 drawn at 48 high.
  auto* logo = new LookLogo(AllImages::instance().logoLight, AllImages::instance().logoDark, QSize(183, 48), this);
  logo->setObjectName(QStringLiteral("onboardingLogo"));
  column->addWidget(logo, 0, Qt::AlignHCenter);
  auto* dots = new Dots(this, controller->count(), this);
  column->addWidget(dots, 0, Qt::AlignHCenter);
  connect(controller, &OnboardingController::pageChanged, dots, qOverload<>(&QWidget::update));
}

// At position 1.25 dot 1 is 12 * 1.75 = 21 wide, dot 2 is 15 and the others stay at 12.
qreal OnboardingHeader::dotWidth(int index) const { return kDotWidth * (1 + nearness(controller_->page(), index)); }

OnBoard::OnBoard(QWidget* parent, std::shared_ptr<AuthUserDataLocalSource> session)
    : QWidget(parent), session_(std::move(session)) {
  setObjectName(QStringLiteral("onBoard"));
  if (!session_) session_ = lookUp<AuthUserDataLocalSource>(parent ? parent : this);
  setFocusPolicy(Qt::StrongFocus);
  // Made before the animation, the header and the slides, all of which take it while they are
  // built.
  controller_ = new OnboardingController(static_cast<int>(OnboardingData::data().size()), this);
  // Animates by the property's name, which must match the Q_PROPERTY. Each frame goes through
  // setPage and so repaints slides and dots just as a drag does.
  settle_ = new QPropertyAnimation(controller_, "page", this);
  settle_->setDuration(300);
  settle_->setEasingCurve(QEasingCurve::OutCubic);

  const ThemeData& theme = kitTheme(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 33, 0, 33);
  column->setSpacing(0);
  header_ = new OnboardingHeader(controller_, this);
  column->addWidget(header_, 0, Qt::AlignHCenter);
  column->addSpacing(25);
  slides_ = new OnboardingSlides(this, this);
  // The stretch gives the slides all the height that the header, the buttons and the fixed gaps
  // leave.
  column->addWidget(slides_, 1);
  column->addSpacing(64);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(24, 0, 24, 0);
  row->setSpacing(12);
  login_ = new Button(
      QStringLiteral("Login"), [this] { leaveBy(0); }, this);
  login_->setObjectName(QStringLiteral("onboardLoginButton"));
  login_->setColor(theme.roles.paleFill);
  login_->setTextColor(theme.primary());
  login_->setBorderColor(theme.roles.buttonBorder);
  create_ = new Button(
      QStringLiteral("Create Account"), [this] { leaveBy(1); }, this);
  create_->setObjectName(QStringLiteral("onboardCreateAccountButton"));
  row->addWidget(login_);
  row->addWidget(create_, 1);
  column->addLayout(row);
  column->addSpacing(16);
  guest_ = new Button(
      QStringLiteral("Continue as a Guest"), [this] { leaveBy(2); }, this);
  guest_->setObjectName(QStringLiteral("onboardGuestButton"));
  // 169 wide, wider where the label's font needs it.
  guest_->setHugsLabel(16);
  guest_->setMinimumWidth(169);
  guest_->setColor(Qt::transparent);
  // Brand red on the light wash, white on the dark one, where the red would not read.
  kitFollowLook(guest_, [guest = guest_] { guest->setTextColor(kitTheme(guest).roles.emphasisText); });
  guest_->setHasShadow(false);
  column->addWidget(guest_, 0, Qt::AlignHCenter);

  // Read once, when the page is first inserted: a page shown again after a push stays.
  if (session_) {
    QPointer<OnBoard> self(this);
    auto session = session_;
    // A coroutine outlives this constructor, so page and store go in as parameters, which are kept
    // in its frame, and not as captures of a local lambda. The shared pointer keeps the store
    // alive during the read, and the QPointer turns null if the page is deleted meanwhile. A flag
    // that was never stored counts as not seen.
    auto check = [](QPointer<OnBoard> page, std::shared_ptr<AuthUserDataLocalSource> store) -> QCoro::Task<> {
      const std::optional<bool> seen = co_await store->getOnboard();
      if (page && seen.value_or(false)) navigationOf(page).go(QStringLiteral("/"));
    };
    startDetached(check(self, session), this, QStringLiteral("read the onboarding flag"));
  }
}

void OnBoard::goToSlide(int index) { settle(index); }

// Sends the row to slide `index`, held within the slides there are. The animation starts from the
// present position, so a new target in mid-flight causes no jump: at 1.4 on the way to 2, the left
// key sets the index to 1 and the row turns back from 1.4.
void OnBoard::settle(int index) {
  index = std::clamp(index, 0, controller_->count() - 1);
  settle_->stop();
  settle_->setStartValue(controller_->page());
  settle_->setEndValue(static_cast<qreal>(index));
  // The index changes when the movement starts, not when it ends, so the background switches while
  // the row is still moving.
  if (current_ != index) {
    current_ = index;
    update();
  }
  // Started even for an unchanged index, since a short drag leaves the row off its slide.
  settle_->start();
}

// `way` is 0 for sign-in and 1 for sign-up; any other value goes on as a guest. Recording the flag
// is tied to the application object and not to this page, which the navigation may remove.
void OnBoard::leaveBy(int way) {
  // The flag is written without waiting: the way on opens at once.
  if (session_)
    startDetached(session_->setOnboard(), QCoreApplication::instance(), QStringLiteral("record onboarding"));
  Navigation& router = navigationOf(this);
  if (way == 0) {
    router.push(QStringLiteral("/login"));
  } else if (way == 1) {
    router.pushNamed(routes::kSignup);
  } else {
    router.go(QStringLiteral("/main/0"));
  }
}

QColor OnBoard::backgroundStart() const {
  const ThemeRoles& r = kitTheme(this).roles;
  const QColor starts[] = {r.welcomeSlide1Start, r.welcomeSlide2Start, r.welcomeSlide3Tint, r.welcomeSlide4Start};
  // settle keeps the index between 0 and 3, so it fits the array.
  return starts[current_];
}

QColor OnBoard::backgroundEnd() const {
  const ThemeData& theme = kitTheme(this);
  const ThemeRoles& r = theme.roles;
  const QColor ends[] = {r.welcomeSlide1End, r.welcomeSlide2End, theme.surface(), r.welcomeSlide4End};
  return ends[current_];
}

void OnBoard::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  const ThemeRoles& r = theme.roles;
  QPainter p(this);
  // Laid under the gradient because that may be translucent: the third slide's begins at alpha 0.
  p.fillRect(rect(), theme.surface());
  const QRectF area(rect());
  QLinearGradient gradient;
  switch (current_) {
    case 0:
      gradient = QLinearGradient(area.topLeft(), area.bottomRight());
      gradient.setColorAt(0.08, r.welcomeSlide1Start);
      gradient.setColorAt(0.8531, r.welcomeSlide1End);
      break;
    case 1:
      // Both points lie on the right edge, so the colours run straight down and not diagonally.
      gradient = QLinearGradient(area.topRight(), area.bottomRight());
      gradient.setColorAt(0, r.welcomeSlide2Start);
      gradient.setColorAt(0.6284, r.welcomeSlide2End);
      break;
    case 2: {
      gradient = QLinearGradient(area.topLeft(), area.bottomLeft());
      // The same tint at alpha 0: the top shows the plain surface, the tint is full at 23.7 % of
      // the height and has passed into the surface colour at 78.15 %.
      QColor clear = r.welcomeSlide3Tint;
      clear.setAlpha(0);
      gradient.setColorAt(0.006, clear);
      gradient.setColorAt(0.237, r.welcomeSlide3Tint);
      gradient.setColorAt(0.7815, theme.surface());
      break;
    }
    default:
      gradient = QLinearGradient(area.topLeft(), area.bottomLeft());
      gradient.setColorAt(0, r.welcomeSlide4Start);
      gradient.setColorAt(1, r.welcomeSlide4End);
      break;
  }
  p.fillRect(rect(), gradient);
}

void OnBoard::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Right) {
    // No check for the last or first slide is needed here, as settle clamps the index.
    settle(current_ + 1);
  } else if (event->key() == Qt::Key_Left) {
    settle(current_ - 1);
  } else {
    QWidget::keyPressEvent(event);
  }
}

void OnBoard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // "Login" takes 35 % of the width (the page fills the window); "Create Account" the rest of the row.
  const int loginWidth = static_cast<int>(width() * 0.35);
  // Setting the width again on every resize would ask for a new layout each time. Both values are
  // compared because the button can happen to have the right width without being fixed to it.
  if (login_->width() == loginWidth && login_->minimumWidth() == loginWidth) return;
  login_->setFixedWidth(loginWidth);
  // Lay the row out now, so that no frame shows the buttons at the old split.
  layout()->activate();
}
