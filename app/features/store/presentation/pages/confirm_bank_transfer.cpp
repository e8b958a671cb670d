/*
 * Lets a member pick a picture of a payment receipt and send it for one order id. The chosen path
 * travels from the picture sheet into setPicture(), which stores it and switches the view, and
 * from there through send() into the upload() coroutine. The stored path decides both which box is
 * on show and whether sending may start, while a loading flag keeps a second upload from starting
 * during the first. Colours are applied apart from the layout, by a function that runs again on
 * every look switch.
 */
#include "features/store/presentation/pages/confirm_bank_transfer.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "core/apis/quick_api.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/page_column.h"
#include "core/common/widgets/modal/photo_modal.h"
#include "core/common/widgets/modal/rating_modal.h"
#include "core/common/widgets/modal/side_sheet.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/error/server_exception.h"
#include "core/state/start_detached.h"
#include "core/utils/app_links.h"
#include "core/utils/picture_limit.h"
#include "features/store/presentation/widgets/store_look.h"
#include "features/store/presentation/widgets/tap_area.h"

namespace {

// The limit the upload keeps, in the receipt page's own words.
QString receiptSizeText() {
  // Derived from the upload's own byte limit, so the text can't drift from it. The division is
  // whole-numbered and drops any remainder: a limit of 5242880 bytes would read "max size - 5mb".
  return QStringLiteral("max size - %1mb").arg(QuickApi::kMaxScreenshotBytes / (1024 * 1024));
}

// Every kind the file dialog offers, and the limit: a student learns both before picking.
QString receiptKindsText() {
  // The suffixes are stored without a dot, so one is put before each: a list of png and jpg would
  // read "(.png, .jpg)". A kind added to the list appears here by itself.
  QStringList kinds;
  for (const QString& suffix : kPictureSuffixes) kinds << QLatin1Char('.') + suffix;
  return QStringLiteral("A picture of the receipt (") + kinds.join(QStringLiteral(", ")) + QStringLiteral(") ") +
         receiptSizeText();
}

const QString kSent =
    QStringLiteral("Your receipt has been sent. Our official working hours are from 9 AM to 5 PM, Monday to Friday.");

// The empty upload box: a dashed box that opens the picture sheet on a tap.
class UploadBox : public TapArea {
 public:
  using TapArea::TapArea;

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeData& theme = kitTheme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(theme.inputBorder(), 1, Qt::DashLine));
    p.setBrush(theme.inputFill());
    // A pen one pixel wide is centred on its path. Moving the path in by half a pixel keeps the
    // whole stroke inside the widget: at a width of 100 the path runs from 0.5 to 99.5 and the
    // line covers 0 to 100. Without it the outer half would be cut off.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
};

// An upward arrow into a tray: the upload mark of the empty box.
class UploadMark : public QWidget {
 public:
  // The size is fixed because the drawing below uses absolute points on a 32 by 32 grid and
  // doesn't scale.
  explicit UploadMark(QWidget* parent) : QWidget(parent) { setFixedSize(32, 32); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kitTheme(this).roles.mutedText, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(16, 5), QPointF(16, 20));
    p.drawPolyline(QPolygonF({QPointF(10, 11), QPointF(16, 5), QPointF(22, 11)}));
    p.drawPolyline(QPolygonF({QPointF(5, 20), QPointF(5, 27), QPointF(27, 27), QPointF(27, 20)}));
  }
};

// The chosen receipt, the whole of it scaled to fit its bordered box.
class ReceiptView : public QWidget {
 public:
  // At most the column's width and the picture area's height.
  static constexpr QSize kShownBox{ConfirmBankTransfer::kColumnWidth, 220};

  explicit ReceiptView(QWidget* parent) : QWidget(parent) {}
  // Decoded off the UI thread at the size it is shown.
  void setPicture(const std::optional<QString>& path) {
    // The old picture is dropped first, so it can't stand in for the new one while that is still
    // being decoded. The image arrives later through the callback, which asks for a second
    // repaint; the update() at the end shows the emptied box straight away.
    picture_ = QImage();
    loadChosenPicture(this, path.value_or(QString()), kShownBox, [this](QImage image) {
      picture_ = std::move(image);
      update();
    });
    update();
  }
  // False while a chosen picture is still being decoded, so it doesn't tell whether a path has
  // been chosen.
  bool hasPicture() const { return !picture_.isNull(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeData& theme = kitTheme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath clip;
    // One path serves as fill, clip and border, which keeps the three rounded corners in line.
    clip.addRoundedRect(box, 12, 12);
    p.fillPath(clip, theme.inputFill());
    if (!picture_.isNull()) {
      // The clip has to be lifted again before the border is drawn: the border is centred on the
      // same path, and the clip would cut away its outer half.
      p.save();
      p.setClipPath(clip);
      // The whole receipt, scaled to fit: a screenshot cut at its top or foot could hide the amount.
      const QSizeF scaled = QSizeF(picture_.size()).scaled(box.size(), Qt::KeepAspectRatio);
      // Centred by stepping back half the scaled size from the middle. In a box 219 high, a
      // receipt twice as tall as it is wide becomes 109.5 by 219 and starts 54.75 left of the
      // centre, provided the box is at least that wide.
      p.drawImage(QRectF(box.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), picture_);
      p.restore();
    }
    p.setPen(QPen(theme.inputBorder(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(clip);
  }

 private:
  QImage picture_;
};

// The round remove mark at the picture's top right.
class RemoveMark : public TapArea {
 public:
  RemoveMark(std::function<void()> onTap, QWidget* parent) : TapArea(std::move(onTap), parent) {
    setFixedSize(28, 28);
    setToolTip(QStringLiteral("Remove"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeData& theme = kitTheme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme.roles.ink);
    p.drawEllipse(QRectF(rect()));
    // The glyph is 14 wide in a circle of 28, so an offset of 7 centres it.
    paintKitGlyph(p, KitGlyph::cross, QRectF(7, 7, 14, 14), theme.roles.onColour);
  }
};

// The cross after "Cancel"; its picture, in the button's label colour, is set with the look.
QLabel* crossAfter(QWidget* parent) { return new QLabel(parent); }

// Plain text passes through here before it is joined to the tags of the rich-text labels, so a "<"
// or "&" in it shows as itself and isn't read as markup.
QString htmlText(const QString& text) { return text.toHtmlEscaped(); }

}  // namespace

ConfirmBankTransfer::ConfirmBankTransfer(QString id, QWidget* parent) : QWidget(parent), id_(std::move(id)) {
  setObjectName(QStringLiteral("ConfirmBankTransfer"));
  // Inks and fills are set by the look follower at the end, and again on every look switch.
  const QColor unset;
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto* content = new QWidget;
  content->setAutoFillBackground(false);
  auto* centre = new QHBoxLayout(content);
  centre->setContentsMargins(16, 24, 16, 24);
  auto* columnBox = new QWidget(content);
  columnBox->setObjectName(QStringLiteral("receiptColumn"));
  // At most the column's width: in the order list's side sheet it is narrower.
  page_column::addCentred(centre, columnBox, kColumnWidth);
  auto* column = new QVBoxLayout(columnBox);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);

  // Cancel isn't blocked by a running upload. If the page is destroyed meanwhile, upload() notices
  // through its guarded pointer and ends quietly.
  cancel_ = new Button(
      QStringLiteral("Cancel"), [this] { popCurrentRoute(this); }, columnBox);
  cancel_->setObjectName(QStringLiteral("cancelReceipt"));
  cancel_->setButtonWidth(98);
  cancel_->setButtonHeight(34);
  QLabel* cross = crossAfter(cancel_);
  cancel_->setSuffix(cross);
  column->addWidget(cancel_, 0, Qt::AlignLeft);

  QLabel* title = storeLabel(QStringLiteral("Send screenshot"), storeFont(this, 22, 700), unset, columnBox);
  title->setObjectName(QStringLiteral("sendScreenshotTitle"));
  column->addWidget(title);
  QLabel* subtitle = storeLabel(QStringLiteral("Sending a screenshot of the payment receipt"), storeFont(this, 14, 400),
                                unset, columnBox);
  column->addWidget(subtitle);

  // Both boxes share this fixed height, so switching between them doesn't shift the text below.
  pictureStack_ = new QStackedWidget(columnBox);
  pictureStack_->setFixedHeight(ReceiptView::kShownBox.height());
  uploadBox_ = new UploadBox([this] { openPictureSheet(); }, pictureStack_);
  uploadBox_->setObjectName(QStringLiteral("uploadBox"));
  auto* uploadColumn = new QVBoxLayout(uploadBox_);
  uploadColumn->setContentsMargins(16, 16, 16, 16);
  uploadColumn->setSpacing(6);
  uploadColumn->addStretch(1);
  uploadColumn->addWidget(new UploadMark(uploadBox_), 0, Qt::AlignHCenter);
  QLabel* uploadTitle = storeLabel(QStringLiteral("Upload File"), storeFont(this, 15, 600), unset, uploadBox_);
  uploadTitle->setAlignment(Qt::AlignCenter);
  uploadColumn->addWidget(uploadTitle);
  QLabel* kinds = storeLabel(receiptKindsText(), storeFont(this, 12, 400), unset, uploadBox_);
  kinds->setObjectName(QStringLiteral("receiptKinds"));
  kinds->setAlignment(Qt::AlignCenter);
  kinds->setWordWrap(true);
  uploadColumn->addWidget(kinds);
  browse_ = new Button(
      QStringLiteral("Browse File"), [this] { openPictureSheet(); }, uploadBox_);
  browse_->setObjectName(QStringLiteral("browseFile"));
  browse_->setButtonWidth(110);
  browse_->setButtonHeight(34);
  uploadColumn->addWidget(browse_, 0, Qt::AlignHCenter);
  uploadColumn->addStretch(1);
  pictureStack_->addWidget(uploadBox_);

  pictureBox_ = new ReceiptView(pictureStack_);
  pictureBox_->setObjectName(QStringLiteral("receiptPicture"));
  auto* pictureCorner = new QHBoxLayout(pictureBox_);
  pictureCorner->setContentsMargins(8, 8, 8, 8);
  pictureCorner->addStretch(1);
  // Clearing the path brings the upload box back. The mark itself is merely hidden along with its
  // box, not deleted, so it can be tapped again for the next picture.
  remove_ = new RemoveMark([this] { setPicture(std::nullopt); }, pictureBox_);
  remove_->setObjectName(QStringLiteral("removeReceipt"));
  pictureCorner->addWidget(remove_, 0, Qt::AlignTop);
  pictureStack_->addWidget(pictureBox_);
  column->addWidget(pictureStack_);

  contact_ = new QLabel(columnBox);
  contact_->setObjectName(QStringLiteral("receiptContactLine"));
  contact_->setWordWrap(true);
  contact_->setFont(storeFont(this, 14, 400));
  contact_->setTextFormat(Qt::RichText);
  // A label doesn't open links by itself unless told to, so the click arrives here as a signal.
  // The address is ignored because the text holds a single link.
  connect(contact_, &QLabel::linkActivated, this, [this](const QString&) { contactUs(); });
  column->addWidget(contact_);

  QLabel* notesTitle = storeLabel(QStringLiteral("Important Notes:"), storeFont(this, 15, 700), unset, columnBox);
  column->addWidget(notesTitle);
  const QString bullet = QStringLiteral("\u2022 ");
  // The notes are assembled once, without a colour. The look follower keeps a copy and wraps it in
  // the current colour each time it runs.
  QString notes = htmlText(QStringLiteral("Ensure your payment receipt includes the following details:")) +
                  QStringLiteral("<br><br>");
  for (const QString& line : {QStringLiteral("The Kelvora Bank account where the payment was made."),
                              QStringLiteral("The payment date."), QStringLiteral("The name on the sender's account.")})
    notes += htmlText(bullet + line) + QStringLiteral("<br>");
  notes += QStringLiteral("<br>") +
           htmlText(QStringLiteral("If you didn\u2019t receive a proper payment receipt from your bank\u2019s app, a "
                                   "screenshot of your bank\u2019s SMS debit alert may also be accepted.")) +
           QStringLiteral("<br><br><b>") + htmlText(QStringLiteral("Please Note: ")) + QStringLiteral("</b>") +
           htmlText(QStringLiteral(
               "Bank transfers will need to be verified by a staff of Kelvora before your order is approved and item "
               "delivered. Our office hours are 9:00 AM \u2013 5:00 PM, Monday to Friday, so kindly be patient after "
               "uploading your receipt."));
  notes_ = new QLabel(columnBox);
  notes_->setObjectName(QStringLiteral("receiptNotes"));
  notes_->setWordWrap(true);
  notes_->setTextFormat(Qt::RichText);
  notes_->setFont(storeFont(this, 14, 400));
  column->addWidget(notes_);
  column->addStretch(1);
  scroll->setWidget(content);
  // The bar below stays outside the scroll area, so the send button remains in view however far
  // the notes are scrolled.
  page->addWidget(scroll, 1);

  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("receiptBottomBar"));
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(16, 12, 16, 16);
  send_ = new Button(
      QStringLiteral("Send Screenshot"), [this] { send(); }, bar);
  send_->setObjectName(QStringLiteral("sendScreenshot"));
  send_->setButtonHeight(56);
  // Under the column, as wide as it.
  page_column::addCentred(barRow, send_, kColumnWidth);
  page->addWidget(bar);

  // Set up after the widgets exist, because the function uses them unchecked. The labels that
  // aren't fields are captured as pointers; they are children of the page and live as long as it
  // does. A new label or button with its own colour has to be added here too, or it will keep the
  // unset one.
  kitFollowLook(this, [this, cross, title, subtitle, uploadTitle, kinds, notesTitle, notes] {
    const ThemeData& theme = kitTheme(this);
    cross->setPixmap(kitGlyphPixmap(KitGlyph::cross, 14, theme.roles.onColour));
    setLabelInk(title, theme.roles.titleInk);
    setLabelInk(subtitle, theme.roles.subtitleText);
    setLabelInk(uploadTitle, theme.roles.titleInk);
    setLabelInk(kinds, theme.roles.mutedText);
    browse_->setColor(theme.roles.ink);
    browse_->setTextColor(theme.roles.onColour);
    // On the dark look the near-black button keeps an outline so it stands off the box.
    browse_->setBorderColor(theme.inputBorder());
    const QColor red = kitReadableOn(theme.primary(), theme.surface());
    // The colours are written into the markup, so the text has to be set again for each look.
    // Passing all four values to one arg() call fills the places in a single pass; a percent sign
    // with a digit inside an inserted text would not be taken for another place.
    contact_->setText(
        QStringLiteral(
            "<span style=\"color:%1\">%2</span><a href=\"contact\" style=\"color:%3; text-decoration:none\">%4</a>")
            .arg(theme.roles.readingText.name(),
                 htmlText(
                     QStringLiteral("Once your payment has been confirmed by the admin, your order will be confirmed. "
                                    "If you have any problems with it ")),
                 red.name(), htmlText(QStringLiteral("contact us "))));
    setLabelInk(notesTitle, theme.roles.titleInk);
    notes_->setText(QStringLiteral("<span style=\"color:%1\">%2</span>").arg(theme.roles.readingText.name(), notes));
  });
  // Even the empty start goes through setPicture(), which keeps the stored path, the view and the
  // visible box in step.
  setPicture(std::nullopt);
}

// Presses that a child widget doesn't accept end up here. Only focus held inside this page is
// cleared; a field elsewhere in the window keeps it.
void ConfirmBankTransfer::mousePressEvent(QMouseEvent* event) {
  // A tap outside a field takes the keyboard focus away from it.
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
  QWidget::mousePressEvent(event);
}

void ConfirmBankTransfer::openPictureSheet() {
  if (photoSheet_ && !photoSheet_->isClosed()) return;  // one picture sheet at a time
  photoSheet_ = showPhotoSheet(this, [this](QString path) { setPicture(std::move(path)); });
  // The file dialog names the limit too, beside the kinds it offers.
  if (auto* modal = photoSheet_ ? qobject_cast<PhotoModal*>(photoSheet_->content()) : nullptr) {
    // Reached only when the sheet's content is a PhotoModal; with other content the sheet keeps
    // its own wording.
    modal->setGalleryFilterName(QStringLiteral("Receipt pictures, ") + receiptSizeText());
    modal->setTooLargeText(QuickApi::kScreenshotTooLarge);
  }
}

// The one place where the chosen path changes: the picture sheet, the remove mark and the
// constructor all call it.
void ConfirmBankTransfer::setPicture(std::optional<QString> path) {
  picture_ = std::move(path);
  // The cast relies on the constructor, which puts a ReceiptView in this field. Whoever changes
  // that type has to change this line as well.
  static_cast<ReceiptView*>(pictureBox_)->setPicture(picture_);
  // The path decides, not the decoded image, so the bordered box appears at once and the picture
  // follows when it is ready.
  pictureStack_->setCurrentWidget(picture_ ? pictureBox_ : uploadBox_);
}

void ConfirmBankTransfer::contactUs() {
  // The window and the factory are fetched before the route is popped, since popping can destroy
  // this page. From there on only locals are used, and the sheet hangs on the window, which
  // doesn't depend on the page.
  QWidget* window = this->window();
  const std::function<QWidget*()> factory = RatingModal::contactPageFactory();
  popCurrentRoute(this);
  if (!factory || !window) return;
  if (QWidget* contactPage = factory())
    startDetached(showSideSheet(window, contactPage, kitTheme(window).surface()), window,
                  QStringLiteral("showing the contact page"));
}

void ConfirmBankTransfer::send() {
  // A tap during an upload is ignored, so one receipt isn't sent twice at the same time.
  if (loading_) return;
  if (!picture_) {
    showSnackBar(this, QStringLiteral("Screenshot is required"), MessageType::error);
    return;
  }
  // The path is copied into the coroutine, so removing or changing the picture during the upload
  // doesn't affect what is being sent.
  startDetached(upload(*picture_), this, QStringLiteral("sending a receipt"));
}

QCoro::Task<> ConfirmBankTransfer::upload(QString path) {
  // The page can be closed while the request runs, so it is reached through this pointer once the
  // wait is over.
  QPointer<ConfirmBankTransfer> self(this);
  loading_ = true;
  send_->setIsLoading(true);
  // Carries the server's message out of the catch block, so success and refusal share the check
  // and the reset below.
  std::optional<QString> failure;
  try {
    QuickApi api;
    const bool sent = co_await api.sendScreenshot(id_, std::move(path));
    (void)sent;  // a refusal arrives as ServerException
  } catch (const ServerException& error) {
    failure = error.message;
  }
  // Has to come before any member is touched: when the page is gone there is no button to reset
  // and no place for a message.
  if (!self) co_return;
  self->loading_ = false;
  self->send_->setIsLoading(false);
  // After a refusal the page stays open with the picture still chosen, so the member can press
  // send again without picking it anew.
  if (failure) {
    showSnackBar(self, *failure, MessageType::error);
    co_return;
  }
  // The message is shown before the route is popped, while the page it is given still exists.
  showSnackBar(self, kSent, MessageType::success, kSentSnackSeconds);
  popCurrentRoute(self);
}
