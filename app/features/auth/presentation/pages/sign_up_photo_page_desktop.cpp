#include "features/auth/presentation/pages/sign_up_photo_page_desktop.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/photo_modal.h"
#include "core/common/widgets/snack_bar.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/widgets/auth_page_parts.h"
#include "features/auth/presentation/widgets/sign_in_flow.h"
#include "features/auth/presentation/widgets/wizard_heading.h"
#include "features/auth/presentation/widgets/wizard_pages.h"

namespace {

constexpr int kBox = 120;
constexpr int kSheetMargin = 12;
constexpr int kOpenGap = 20;
constexpr int kClosedDrop = 257;

// Paints a person's silhouette of `size` centred in `area`.
void paintSilhouette(QPainter& p, const QRectF& area, qreal size, const QColor& colour) {
  const QPointF c = area.center();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(QPointF(c.x(), c.y() - size * 0.2), size * 0.22, size * 0.22);
  QPainterPath body;
  body.moveTo(c.x() - size / 2, c.y() + size / 2);
  body.cubicTo(c.x() - size / 2, c.y() + size * 0.02, c.x() + size / 2, c.y() + size * 0.02, c.x() + size / 2,
               c.y() + size / 2);
  body.closeSubpath();
  p.drawPath(body);
}

// The picture box: the chosen picture covering it, clipped to its rounded corners, or a
// silhouette on light grey; a tap opens the photo sheet.
class PictureBox : public QWidget {
 public:
  explicit PictureBox(SignUpPhotoPageDesktop* page, QWidget* parent) : QWidget(parent), page_(page) {
    setObjectName(QStringLiteral("pictureBox"));
    setFixedSize(kBox, kBox);
    setCursor(Qt::PointingHandCursor);
    setProperty("focusRadius", 12);
    tapsOnKeys(this, [this] { page_->setSheetOpen(true); });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeData& theme = kitTheme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 12, 12);
    p.setClipPath(clip);
    p.fillRect(rect(), theme.roles.photoBoxFill);
    const QPixmap& picture = page_->shownPicture();
    if (!picture.isNull()) {
      const QPixmap scaled = picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
      p.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
    } else {
      paintSilhouette(p, QRectF(rect()), 46, theme.roles.ink);
    }
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) page_->setSheetOpen(true);
    QWidget::mouseReleaseEvent(event);
  }

 private:
  SignUpPhotoPageDesktop* page_;
};

// Black at half strength times the page's dimming; takes taps only while the sheet is open. It
// stands on the window and may see the page go before it does: then it paints and takes nothing.
class DimmingLayer : public QWidget {
 public:
  explicit DimmingLayer(SignUpPhotoPageDesktop* page) : QWidget(page), page_(page) {
    setObjectName(QStringLiteral("dimmingLayer"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!page_) return;
    QPainter p(this);
    QColor scrim = kitTheme(this).roles.modalScrim;
    scrim.setAlphaF(0.5 * page_->dimming());
    p.fillRect(rect(), scrim);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (page_ && page_->isSheetOpen() && event->button() == Qt::LeftButton) page_->setSheetOpen(false);
  }

 private:
  QPointer<SignUpPhotoPageDesktop> page_;
};

}  // namespace

SignUpPhotoPageDesktop::SignUpPhotoPageDesktop(QWidget* parent, std::shared_ptr<AuthBloc> bloc)
    : QWidget(parent), bloc_(std::move(bloc)) {
  setObjectName(QStringLiteral("signUpPhotoPage"));
  if (!bloc_) bloc_ = authBlocFor(parent ? parent : this);

  content_ = new QWidget(this);
  QVBoxLayout* column = wizardColumn(content_, 391);
  column->addWidget(new WizardHeading(WizardHeading::Badge::camera, 3, QStringLiteral("Add a profile photo"),
                                      QStringLiteral("Add a profile picture so that your friends will know its you."),
                                      content_));
  QVBoxLayout* cardLayout = nullptr;
  QWidget* card = authCard(content_, QStringLiteral("photoCard"), 40, 40, &cardLayout);
  pictureBox_ = new PictureBox(this, card);
  cardLayout->addWidget(pictureBox_, 0, Qt::AlignHCenter);
  add_ = new Button(
      QStringLiteral("Add picture"), [this] { submit(); }, card);
  add_->setObjectName(QStringLiteral("addPictureButton"));
  add_->setButtonWidth(169);
  add_->setIsDisabled(true);
  cardLayout->addWidget(add_, 0, Qt::AlignHCenter);
  column->addWidget(card);

  dim_ = new DimmingLayer(this);
  dim_->setAttribute(Qt::WA_TransparentForMouseEvents, true);
  QPointer<SignUpPhotoPageDesktop> self(this);
  modal_ = new PhotoModal(
      [self] {
        if (self) self->setSheetOpen(false);
      },
      [self](std::optional<QString> file) {
        if (self) self->takePicked(std::move(file));
      },
      this);
  // The sheet holds the keyboard while open, to hand Tab to its rows; no ring around all of it.
  modal_->setFocusPolicy(Qt::ClickFocus);
  modal_->setProperty("focusMark", false);
  modal_->installEventFilter(this);
  backGuard_ = BackRequests::intercept(this, [self] {
    if (!self || !self->sheetOpen_) return false;
    self->setSheetOpen(false);
    return true;
  });
  fade_ = new QPropertyAnimation(this, "dimming", this);
  fade_->setDuration(kFadeMs);
  slide_ = new QPropertyAnimation(modal_, "pos", this);
  slide_->setDuration(kSlideMs);
  slide_->setEasingCurve(QEasingCurve::InOutCubic);
  placeLayers();

  // The step opens with the keyboard on its picture box, once the router has put the page on show:
  // the first Space or Enter opens the picture sheet, and never presses "Skip Account Setup" beside
  // the step, which leaves the set-up.
  QTimer::singleShot(0, pictureBox_, [box = QPointer<QWidget>(pictureBox_)] {
    if (box && box->isVisible() && isShownPage(box)) box->setFocus(Qt::OtherFocusReason);
  });

  if (bloc_) {
    connect(bloc_.get(), &StateNotifier::changed, this, &SignUpPhotoPageDesktop::onState);
    add_->setIsLoading(std::holds_alternative<AuthLoading>(bloc_->state()));
  }
}

SignUpPhotoPageDesktop::~SignUpPhotoPageDesktop() {
  // The scrim and the sheet are the window's children once they stand on it, and only the window
  // deletes them: this page hides them at once and asks for their end with deleteLater, which Qt
  // drops when the window deletes them first (it goes with the page in it). Nothing is deleted by
  // two hands, whichever of the two goes first.
  for (QWidget* layer : {static_cast<QWidget*>(dim_.data()), static_cast<QWidget*>(modal_.data())}) {
    if (!layer) continue;
    layer->hide();
    layer->deleteLater();
  }
}

int SignUpPhotoPageDesktop::modalY(bool open) const {
  return open ? height() - kOpenGap - modal_->height() : height() + kClosedDrop - modal_->height();
}

QPoint SignUpPhotoPageDesktop::layerOrigin() const {
  QWidget* host = window();
  return host == this ? QPoint(0, 0) : mapTo(host, QPoint(0, 0));
}

void SignUpPhotoPageDesktop::placeLayers() {
  content_->setGeometry(rect());
  // Gone only with a window this page has left.
  if (!dim_ || !modal_) return;
  // The scrim and the sheet stand on the whole window, not only this page inside the set-up frame,
  // so that the dimming covers the window; they go with the page.
  QWidget* host = window();
  if (dim_->parentWidget() != host) {
    dim_->setParent(host);
    modal_->setParent(host);
    if (host != this) host->installEventFilter(this);
  }
  dim_->setGeometry(host->rect());
  dim_->setVisible(dimming_ > 0 && isVisible());
  dim_->raise();
  modal_->raise();
  // The sheet spans the page less its side margins, up to its own width.
  modal_->setFixedWidth(std::max(0, std::min(width() - 2 * kSheetMargin, 450)));
  if (slide_->state() != QAbstractAnimation::Running)
    modal_->move(layerOrigin() + QPoint(kSheetMargin, modalY(sheetOpen_)));
  modal_->setVisible(isVisible() && (sheetOpen_ || slide_->state() == QAbstractAnimation::Running));
}

void SignUpPhotoPageDesktop::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeLayers();
}

void SignUpPhotoPageDesktop::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  placeLayers();
}

void SignUpPhotoPageDesktop::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A page pushed over this one takes the window: the layers on it go while this page is away.
  if (dim_) dim_->hide();
  if (modal_) modal_->hide();
}

bool SignUpPhotoPageDesktop::eventFilter(QObject* watched, QEvent* event) {
  // Escape where no back request is made of it (a window with no page to go back to).
  if (watched == modal_ && event->type() == QEvent::KeyPress && sheetOpen_ &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    setSheetOpen(false);
    return true;
  }
  if (watched == window() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
    QMetaObject::invokeMethod(
        this, [this] { placeLayers(); }, Qt::QueuedConnection);
  return QWidget::eventFilter(watched, event);
}

void SignUpPhotoPageDesktop::setDimming(qreal value) {
  dimming_ = value;
  if (!dim_) return;
  dim_->setVisible(value > 0 && isVisible());
  dim_->update();
}

void SignUpPhotoPageDesktop::setSheetOpen(bool open) {
  if (open == sheetOpen_ || !dim_ || !modal_) return;
  // On the window, where the sheet still is, before it moves.
  if (slide_->state() != QAbstractAnimation::Running) placeLayers();
  sheetOpen_ = open;
  // The sheet takes the keyboard as it opens, so that Tab goes to its rows and Escape closes it,
  // and gives it back as it closes to the control that opened it (the picture box).
  QWidget* focus = QApplication::focusWidget();
  if (open) {
    sheetOpener_ = focus && window()->isAncestorOf(focus) ? focus : nullptr;
  } else if (focus && (focus == modal_ || modal_->isAncestorOf(focus))) {
    QWidget* back = sheetOpener_ && sheetOpener_->isVisible() ? sheetOpener_.data() : pictureBox_;
    back->setFocus(Qt::OtherFocusReason);
  }
  dim_->setAttribute(Qt::WA_TransparentForMouseEvents, !open);
  fade_->stop();
  fade_->setStartValue(dimming_);
  fade_->setEndValue(open ? 1.0 : 0.0);
  fade_->start();
  slide_->stop();
  modal_->show();
  modal_->raise();
  slide_->setStartValue(modal_->pos());
  slide_->setEndValue(layerOrigin() + QPoint(kSheetMargin, modalY(open)));
  if (open) modal_->setFocus(Qt::PopupFocusReason);
  disconnect(slide_, &QPropertyAnimation::finished, nullptr, nullptr);
  connect(slide_, &QPropertyAnimation::finished, this, [this] {
    // Out of sight once closed, so that it takes no focus or taps.
    if (!sheetOpen_ && modal_) modal_->hide();
  });
  slide_->start();
}

void SignUpPhotoPageDesktop::takePicked(std::optional<QString> file) {
  // A cancelled camera or picker keeps the picture chosen before.
  if (file && !file->isEmpty()) {
    picture_ = std::move(file);
    pixmap_ = QPixmap();
    // Decoded off the UI thread at the box's size.
    loadChosenPicture(pictureBox_, *picture_, pictureBox_->size(), [this](QImage image) {
      pixmap_ = QPixmap::fromImage(std::move(image));
      pictureBox_->update();
    });
    add_->setIsDisabled(false);
    pictureBox_->update();
  }
  setSheetOpen(false);
}

void SignUpPhotoPageDesktop::submit() {
  if (!bloc_ || !picture_ || add_->isLoading() || add_->isDisabled()) return;
  bloc_->add(AuthSetProfileImage{*picture_});
}

void SignUpPhotoPageDesktop::onState() {
  const AuthState state = bloc_->state();
  add_->setIsLoading(std::holds_alternative<AuthLoading>(state));
  if (!isShownPage(this)) return;
  if (const auto* failure = std::get_if<AuthFailure>(&state)) {
    // The picture stays for another try.
    showSnackBar(this, failure->message);
  } else if (std::holds_alternative<AuthProfileSuccess>(state)) {
    disconnect(bloc_.get(), nullptr, this, nullptr);
    Navigation& router = navigationOf(this);
    QWidget* window = this->window();
    router.goNamed(routes::kSetupCompleted);
    showSnackBar(router.currentPage() ? router.currentPage() : window, QStringLiteral("Profile photo Added"));
  } else if (std::holds_alternative<AuthSuccess>(state)) {
    disconnect(bloc_.get(), nullptr, this, nullptr);
    navigationOf(this).go(QStringLiteral("/"));
  }
}
