#include "core/common/widgets/overlay/overlay_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QRegion>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>
#include <deque>

#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/network_image/progress_ring.h"
#include "core/common/widgets/rounded_button.h"
#include "core/common/widgets/snack_bar.h"
#include "core/router/back_requests.h"
#include "core/router/navigation.h"

namespace {

// Black at 54 %: the scrim under sheets and dialogs, and behind the loading overlay.
// A dialog keeps this much of the window around it.
constexpr int kDialogInsetX = 40;
constexpr int kDialogInsetY = 24;
constexpr int kLoadingBox = 72;

// A bar waiting for the one on screen to go; bars wait in one queue for the whole application,
// because only one bar is ever on screen.
struct Waiting {
  QPointer<OverlayHost> host;
  QString message;
  MessageType type;
  int durationSeconds;
};

std::deque<Waiting>& waiting() {
  static std::deque<Waiting> queue;
  return queue;
}

// Set while a replacing bar takes the place of the one on screen, so that the queue does not
// step in between.
bool replacing = false;

// Takes every click and key while the page below is busy.
class LoadingOverlay : public QWidget {
 public:
  explicit LoadingOverlay(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("loadingOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    setProperty("focusMark", false);
    ring_ = new ProgressRing(this);
  }

  void place() {
    setGeometry(parentWidget()->rect());
    ring_->move(rect().center() - QPoint(ProgressRing::kSize / 2, ProgressRing::kSize / 2));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), kitTheme(this).roles.modalScrim);
    QPainterPath box;
    QRectF square(0, 0, kLoadingBox, kLoadingBox);
    square.moveCenter(QRectF(rect()).center());
    box.addRoundedRect(square, 12, 12);
    painter.fillPath(box, palette().color(QPalette::Window));
  }
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
  void keyPressEvent(QKeyEvent* event) override { event->accept(); }

 private:
  ProgressRing* ring_ = nullptr;
};

// A layer with fields opens with the keyboard in its first one, so that what the student types
// goes there at once; a notice whose one control is its button opens with the keyboard there, so
// that Enter answers it. Any other layer keeps the keyboard itself until Tab hands it on: Enter
// must not pick one of several answers unasked.
void focusFirstField(QWidget* sheet) {
  QWidget* only = nullptr;
  int controls = 0;
  for (QWidget* widget = sheet->nextInFocusChain(); widget && widget != sheet; widget = widget->nextInFocusChain()) {
    if (!sheet->isAncestorOf(widget) || !widget->isVisible() || !widget->isEnabled() ||
        !(widget->focusPolicy() & Qt::TabFocus))
      continue;
    const bool field =
        qobject_cast<QLineEdit*>(widget) || qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget);
    if (field) {
      widget->setFocus(Qt::OtherFocusReason);
      return;
    }
    only = widget;
    ++controls;
  }
  if (controls == 1 && (qobject_cast<RoundedButton*>(only) || qobject_cast<QAbstractButton*>(only)))
    only->setFocus(Qt::OtherFocusReason);
}

}  // namespace

// ---- OverlaySheet ----

OverlaySheet::OverlaySheet(QWidget* window, Kind kind, QWidget* content, bool dismissible, QColor surface)
    : QWidget(window), kind_(kind), content_(content), dismissible_(dismissible) {
  setObjectName(QStringLiteral("overlaySheet"));
  setFocusPolicy(Qt::StrongFocus);
  // The layer holds the keyboard only to hear Escape and to hand Tab to its controls.
  setProperty("focusMark", false);

  panel_ = new QWidget(this);
  panel_->setObjectName(kind == Kind::sideSheet    ? QStringLiteral("sideSheetPanel")
                        : kind == Kind::dialog     ? QStringLiteral("dialogPanel")
                        : kind == Kind::fullWindow ? QStringLiteral("fullWindowPanel")
                                                   : QStringLiteral("bottomSheetPanel"));
  // Clicks on the panel's empty parts must not reach the scrim.
  panel_->setAttribute(Qt::WA_NoMousePropagation);
  // Bottom sheets are transparent: their content paints its own shape; a full-window view paints
  // all of itself.
  if (kind != Kind::bottomSheet && kind != Kind::fullWindow) {
    panel_->setAutoFillBackground(true);
    if (surface.isValid()) {
      QPalette palette = panel_->palette();
      palette.setColor(QPalette::Window, surface);
      panel_->setPalette(palette);
    }
  }
  auto* layout = new QVBoxLayout(panel_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(content);
  content->show();
  // Content that deletes itself closes its sheet.
  connect(content, &QObject::destroyed, this, [this] { close(); });
}

OverlaySheet::~OverlaySheet() {
  closed_ = true;
  if (content_) content_->disconnect(this);
}

QRect OverlaySheet::panelGeometry() const {
  const QWidget* window = parentWidget();
  const int width = window ? window->width() : this->width();
  const int height = window ? window->height() : this->height();
  switch (kind_) {
    case Kind::sideSheet: {
      const int w = std::min(OverlayHost::kSideSheetWidth, width);
      return {width - w, 0, w, height};
    }
    case Kind::dialog: {
      QSize size = panel_->sizeHint().expandedTo(panel_->minimumSizeHint());
      size = size.boundedTo(QSize(std::max(0, width - 2 * kDialogInsetX), std::max(0, height - 2 * kDialogInsetY)));
      return {(width - size.width()) / 2, (height - size.height()) / 2, size.width(), size.height()};
    }
    case Kind::fullWindow: return {0, 0, width, height};
    case Kind::bottomSheet: break;
  }
  // Content narrower than the window (a card of fixed width: confirmations, ratings, pickers)
  // stands centred on the window as a dialog does, never in its bottom-left corner.
  if (content_ && content_->maximumWidth() < width) {
    const int w = content_->maximumWidth();
    int h = std::max(panel_->sizeHint().height(), panel_->minimumSizeHint().height());
    if (panel_->hasHeightForWidth()) h = std::max(h, panel_->heightForWidth(w));
    h = std::clamp(h, 0, height);
    return {(width - w) / 2, (height - h) / 2, w, h};
  }
  int h = panel_->hasHeightForWidth() ? panel_->heightForWidth(width) : panel_->sizeHint().height();
  h = std::clamp(h, 0, height);
  return {0, height - h, width, h};
}

void OverlaySheet::place() {
  if (parentWidget()) setGeometry(parentWidget()->rect());
  QRect target = panelGeometry();
  if (kind_ == Kind::sideSheet) target.translate(qRound((1.0 - slide_) * target.width()), 0);
  panel_->setGeometry(target);
}

void OverlaySheet::slideTo(qreal target) {
  if (!animation_) {
    animation_ = new QVariantAnimation(this);
    // The standard ease-in-out curve.
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment({0.42, 0.0}, {0.58, 1.0}, {1.0, 1.0});
    animation_->setEasingCurve(curve);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
      slide_ = value.toReal();
      place();
      update();
    });
    connect(animation_, &QVariantAnimation::finished, this, [this] {
      if (closed_) deleteLater();
    });
  }
  animation_->stop();
  animation_->setStartValue(slide_);
  animation_->setEndValue(target);
  animation_->setDuration(std::max(1, qRound(OverlayHost::kSideSheetSlideMs * std::abs(target - slide_))));
  animation_->start();
}

void OverlaySheet::close(const QVariant& result) {
  if (closed_) return;
  closed_ = true;
  // What is left of the sheet on screen (its exit slide) no longer stands in the page's way.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  // The keyboard goes back where it was; when that control went while the layer was open (a list
  // rebuilt by the choice made in it), to the control that stands in its place now, else to the page
  // beneath, so that keys still reach the page.
  // A layer opened over another (a picture sheet over a form's sheet) hands it to that layer, never
  // to the page beneath both.
  OverlaySheet* beneath = nullptr;
  if (QWidget* window = parentWidget())
    for (QObject* child : window->children()) {
      if (child == this) break;
      if (auto* below = qobject_cast<OverlaySheet*>(child); below && !below->isClosed() && below->isVisible())
        beneath = below;
    }
  if (previousFocus_ && previousFocus_->isVisible())
    previousFocus_->setFocus(Qt::OtherFocusReason);
  else if (QWidget* instead = previousPlace_.control())
    instead->setFocus(Qt::OtherFocusReason);
  else if (beneath)
    beneath->setFocus(Qt::OtherFocusReason);
  else if (basePage_ && basePage_->isVisible())
    basePage_->setFocus(Qt::OtherFocusReason);
  emit closed(result);
  if (kind_ == Kind::sideSheet && isVisible()) {
    slideTo(0.0);
    return;
  }
  hide();
  deleteLater();
}

bool OverlaySheet::focusNextPrevChild(bool next) {
  QWidget* from = QApplication::focusWidget();
  if (!from || (from != this && !isAncestorOf(from))) from = this;
  QWidget* candidate = from;
  // The chain is a ring through the whole window: once round at most.
  do {
    candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
    if (candidate != this && isAncestorOf(candidate) && candidate->isVisible() && candidate->isEnabled() &&
        (candidate->focusPolicy() & Qt::TabFocus)) {
      candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  } while (candidate && candidate != from);
  // Nothing in the layer takes the keyboard: it stays where it is.
  return true;
}

void OverlaySheet::paintEvent(QPaintEvent*) {
  if (kind_ == Kind::fullWindow) return;
  // The page lies under one scrim however many layers stand over it: a layer opened over another
  // (a refusal over the sign-in sheet) dims only the panels beneath it, so that the page stays
  // visible, dimmed once, instead of sinking into black under scrim upon scrim.
  // Only what those panels paint is dimmed again, pixel by pixel as they cover it: a card's
  // rounded corners, its anti-aliased edge and the clear parts of a bottom sheet show the page,
  // which its own scrim has dimmed already.
  QList<QWidget*> panelsBelow;
  if (QWidget* window = parentWidget()) {
    for (QObject* child : window->children()) {
      if (child == this) break;
      auto* below = qobject_cast<OverlaySheet*>(child);
      if (!below || below->isClosed() || !below->isVisible()) continue;
      // A full-window view hides everything under it and has no scrim of its own.
      if (below->kind_ == Kind::fullWindow) {
        panelsBelow.clear();
        continue;
      }
      panelsBelow.push_back(below->panel_);
    }
  }
  QPainter painter(this);
  QColor scrim = kitTheme(this).roles.modalScrim;
  if (kind_ == Kind::sideSheet) scrim.setAlphaF(scrim.alphaF() * slide_);
  if (panelsBelow.isEmpty()) {
    painter.fillRect(rect(), scrim);
    return;
  }
  // The panels as they paint, then the scrim wherever they cover a pixel, as much as they cover it.
  const qreal ratio = devicePixelRatioF();
  QImage shade(size() * ratio, QImage::Format_ARGB32_Premultiplied);
  shade.setDevicePixelRatio(ratio);
  shade.fill(Qt::transparent);
  const QPoint origin = mapTo(parentWidget(), QPoint(0, 0));
  for (QWidget* panel : panelsBelow)
    panel->render(&shade, panel->mapTo(parentWidget(), QPoint(0, 0)) - origin, QRegion(), QWidget::DrawChildren);
  {
    QPainter tint(&shade);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(QRect(QPoint(0, 0), size()), scrim);
  }
  painter.drawImage(QPoint(0, 0), shade);
}

void OverlaySheet::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (closed_ || !dismissible_ || event->button() != Qt::LeftButton) return;
  if (!panelGeometry().contains(event->position().toPoint())) close();
}

void OverlaySheet::keyPressEvent(QKeyEvent* event) {
  // Keys never reach the page below; Escape closes what may be dismissed.
  event->accept();
  if (event->key() == Qt::Key_Escape && dismissible_) close();
}

bool OverlaySheet::event(QEvent* event) {
  // The content asked for another size.
  if (event->type() == QEvent::LayoutRequest && !closed_) place();
  return QWidget::event(event);
}

// ---- OverlayHost ----

OverlayHost* OverlayHost::of(QWidget* context) {
  if (!context) return nullptr;
  QWidget* window = context->window();
  if (auto* host = window->findChild<OverlayHost*>(QString(), Qt::FindDirectChildrenOnly)) return host;
  return new OverlayHost(window);
}

OverlayHost::OverlayHost(QWidget* window) : QObject(window), window_(window) {
  setObjectName(QStringLiteral("overlayHost"));
  window->installEventFilter(this);
  // The mouse's back button and Alt+Left close the top layer.
  BackRequests::listen();
  FocusMarks::listen();
  // While a layer is open the page beneath takes no keys: the keyboard landing there (the window
  // given back its keys after a file dialog, a page that reaches for them) goes to the top layer,
  // so that Tab and Enter cannot act on the page under the scrim and lose what the layer holds.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (!now || !window_ || now->window() != window_) return;
    OverlaySheet* layer = top();
    if (!layer || !layer->isVisible() || layer->isCovered()) return;
    for (QWidget* up = now; up; up = up->parentWidget())
      if (qobject_cast<OverlaySheet*>(up) || up == loading_ || qobject_cast<SnackBar*>(up)) return;
    layer->setFocus(Qt::OtherFocusReason);
  });
}

QWidget* OverlayHost::window() const { return window_; }

void OverlayHost::setRouter(Navigation* router) { router_ = router; }

Navigation* OverlayHost::router() const {
  if (router_) return router_;
  if (Navigation* inside = navigationInside(window_)) return inside;
  return &navigationOf(nullptr);
}

OverlaySheet* OverlayHost::showBottomSheet(QWidget* content, bool dismissible) {
  return open(OverlaySheet::Kind::bottomSheet, content, dismissible, {});
}

OverlaySheet* OverlayHost::showSideSheet(QWidget* content, QColor surface) {
  return open(OverlaySheet::Kind::sideSheet, content, true, surface);
}

OverlaySheet* OverlayHost::showDialog(QWidget* content, bool dismissible) {
  return open(OverlaySheet::Kind::dialog, content, dismissible, {});
}

OverlaySheet* OverlayHost::showFullWindow(QWidget* content) {
  return open(OverlaySheet::Kind::fullWindow, content, true, {});
}

OverlaySheet* OverlayHost::open(OverlaySheet::Kind kind, QWidget* content, bool dismissible, QColor surface) {
  if (!window_ || !content) return nullptr;
  QWidget* focused = QApplication::focusWidget();
  auto* sheet = new OverlaySheet(window_, kind, content, dismissible, surface);
  if (focused && window_->isAncestorOf(focused)) sheet->previousFocus_ = focused;
  sheets_.emplace_back(sheet);
  connect(sheet, &OverlaySheet::closed, this, [this, sheet] { onSheetClosed(sheet); });
  if (kind == OverlaySheet::Kind::sideSheet) sheet->slide_ = 0.0;
  sheet->place();
  sheet->show();
  sheet->raise();
  sheet->setFocus(Qt::PopupFocusReason);
  focusFirstField(sheet);
  restack();
  if (kind == OverlaySheet::Kind::sideSheet) sheet->slideTo(1.0);
  followPages(sheet);
  if (sheet->previousFocus_) {
    // Its place among the controls of the layer or page it belongs to.
    QWidget* root = sheet->basePage_ && sheet->basePage_->isAncestorOf(sheet->previousFocus_) ? sheet->basePage_.data()
                                                                                              : window_.data();
    for (QWidget* up = sheet->previousFocus_->parentWidget(); up; up = up->parentWidget())
      if (qobject_cast<OverlaySheet*>(up)) {
        root = up;
        break;
      }
    sheet->previousPlace_ = FocusPlace(root, sheet->previousFocus_);
  }
  emit sheetOpened(sheet);
  router()->reportPopup();
  return sheet;
}

void OverlayHost::followPages(OverlaySheet* sheet) {
  Navigation* pages = router();
  QWidget* current = pages->currentPage();
  if (!current || !window_ || !window_->isAncestorOf(current)) return;
  sheet->basePage_ = current;
  connect(pages, &Navigation::locationChanged, this, &OverlayHost::onPagesChanged, Qt::UniqueConnection);
}

void OverlayHost::onPagesChanged() {
  Navigation* pages = router();
  const auto open = sheets();
  // A go (or a replacement of the page beneath) leaves nothing for a layer to stand over; the
  // topmost closes first, so that each hands the focus back to the one beneath it.
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if ((*it)->basePage_ && !pages->holdsPage((*it)->basePage_)) (*it)->close();
  // Bottom first, so that layers shown again keep their order.
  for (OverlaySheet* sheet : open) {
    if (!sheet->basePage_ || sheet->isClosed()) continue;
    if (pages->currentPage() != sheet->basePage_) {
      sheet->covered_ = true;
      // A layer hidden with the keyboard would keep it (Tab stays among its controls): the page
      // pushed over it takes it, as a page shown anew does.
      QWidget* focused = QApplication::focusWidget();
      if (focused && (focused == sheet || sheet->isAncestorOf(focused)) && pages->currentPage())
        pages->currentPage()->setFocus(Qt::OtherFocusReason);
      sheet->hide();
    } else if (sheet->covered_) {
      sheet->covered_ = false;
      sheet->show();
      sheet->raise();
      sheet->setFocus(Qt::PopupFocusReason);
    }
  }
  restack();
}

void OverlayHost::onSheetClosed(OverlaySheet* sheet) {
  std::erase_if(sheets_, [sheet](const QPointer<OverlaySheet>& open) { return !open || open == sheet; });
  emit sheetClosed(sheet);
  router()->reportPopupClosed();
}

bool OverlayHost::closeTop(const QVariant& result) {
  OverlaySheet* sheet = top();
  if (!sheet) return false;
  sheet->close(result);
  return true;
}

bool OverlayHost::close(QWidget* content, const QVariant& result) {
  if (!content) return false;
  for (auto it = sheets_.rbegin(); it != sheets_.rend(); ++it) {
    OverlaySheet* sheet = *it;
    if (!sheet || sheet->isClosed()) continue;
    if (sheet->content() == content || sheet->isAncestorOf(content)) {
      sheet->close(result);
      return true;
    }
  }
  return false;
}

std::vector<OverlaySheet*> OverlayHost::sheets() const {
  std::vector<OverlaySheet*> open;
  for (const auto& sheet : sheets_)
    if (sheet && !sheet->isClosed()) open.push_back(sheet);
  return open;
}

OverlaySheet* OverlayHost::top() const {
  const auto open = sheets();
  return open.empty() ? nullptr : open.back();
}

void OverlayHost::showLoading() {
  if (!window_ || loading_) return;
  auto* overlay = new LoadingOverlay(window_);
  loading_ = overlay;
  overlay->place();
  overlay->show();
  overlay->setFocus(Qt::PopupFocusReason);
  restack();
}

void OverlayHost::hideLoading() {
  if (!loading_) return;
  loading_->hide();
  loading_->deleteLater();
  loading_ = nullptr;
}

bool OverlayHost::isLoading() const { return !loading_.isNull(); }

SnackBar* OverlayHost::showSnackBar(const QString& message, MessageType type, int durationSeconds) {
  return present(message, type, durationSeconds);
}

void OverlayHost::queueSnackBar(const QString& message, MessageType type, int durationSeconds) {
  waiting().push_back({this, message, type, durationSeconds});
  showNextQueued();
}

void OverlayHost::hideCurrentSnackBar() {
  if (SnackBar* bar = SnackBar::current()) bar->dismiss();
}

SnackBar* OverlayHost::currentSnackBar() const { return SnackBar::current(); }

int OverlayHost::queuedSnackBars() const {
  return static_cast<int>(
      std::count_if(waiting().begin(), waiting().end(), [this](const Waiting& bar) { return bar.host == this; }));
}

SnackBar* OverlayHost::present(const QString& message, MessageType type, int durationSeconds) {
  if (!window_) return nullptr;
  replacing = true;
  SnackBar* bar = SnackBar::present(window_, message, type, durationSeconds);
  replacing = false;
  connect(bar, &SnackBar::dismissed, bar, &OverlayHost::showNextQueued);
  return bar;
}

void OverlayHost::showNextQueued() {
  if (replacing || SnackBar::current()) return;
  auto& queue = waiting();
  while (!queue.empty()) {
    Waiting next = std::move(queue.front());
    queue.pop_front();
    if (next.host && next.host->window_) {
      next.host->present(next.message, next.type, next.durationSeconds);
      return;
    }
  }
}

void OverlayHost::restack() {
  if (loading_) loading_->raise();
  if (SnackBar* bar = SnackBar::current(); bar && bar->parentWidget() == window_) bar->raise();
}

bool OverlayHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Resize) {
    for (const auto& sheet : sheets_)
      if (sheet) sheet->place();
    if (loading_) static_cast<LoadingOverlay*>(loading_.data())->place();
  }
  return QObject::eventFilter(watched, event);
}
