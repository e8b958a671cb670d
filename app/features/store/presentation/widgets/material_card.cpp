#include "features/store/presentation/widgets/material_card.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "core/apis/quick_api.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/furniture/text_tab.h"
#include "core/common/widgets/gates/require_sign_in.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/look_up.h"
#include "core/error/server_exception.h"
#include "core/state/start_detached.h"
#include "core/utils/app_links.h"
#include "features/store/presentation/cubit/store_order_cubit.h"
#include "features/store/presentation/widgets/store_look.h"
#include "features/store/presentation/widgets/store_picture.h"

namespace {

// A card's title: three lines at most, the last elided, and the title in the tooltip. The kit's
// label cuts a title as long as a record to its bound first and elides it in one pass at each
// width, so that a long title costs the card no more than a short one.
ClampedLabel* clampedTitle(const QString& title, const QString& objectName, QWidget* parent) {
  auto* label = new ClampedLabel(QString(), 3, parent);
  label->setObjectName(objectName);
  // The font before the text, so that the first clamp measures in it.
  label->setFont(storeFont(parent, 14, 600));
  label->setFullText(title);
  return label;
}

}  // namespace

MaterialCardFrame::MaterialCardFrame(QWidget* parent) : QWidget(parent) {}

void MaterialCardFrame::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(theme.roles.cardBorder, 1));
  painter.setBrush(theme.card());
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

MaterialCard::MaterialCard(QString title, QString institution, QString price, qint64 id, std::function<void()> onTap,
                           QWidget* parent, double amount)
    : MaterialCardFrame(parent),
      id_(id),
      amount_(amount),
      onTap_(std::move(onTap)),
      orders_(lookUp<StoreOrderCubit>(parent)),
      fullTitle_(std::move(title)) {
  setObjectName(QStringLiteral("materialCard"));
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 8, 8, 8);
  row->setSpacing(12);
  auto* picture = new StorePicture(QStringLiteral("assets/images/pdf.png"), {kPicture, kPicture}, this);
  picture->setObjectName(QStringLiteral("materialCardPicture"));
  picture->setCornerRadius(6);
  picture->setFixedSize(kPicture, kPicture);
  picture->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(picture, 0, Qt::AlignTop);

  auto* column = new QVBoxLayout;
  column->setSpacing(6);
  title_ = clampedTitle(fullTitle_, QStringLiteral("materialCardTitle"), this);
  title_->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->addWidget(title_);

  // One line: a long school name is elided rather than widening the card, before the chip is
  // laid out around it.
  const QFont institutionFont = storeFont(this, 12, 500);
  const QString school = QFontMetrics(institutionFont).elidedText(cutShortText(institution), Qt::ElideRight, 360);
  institution_ = storeLabel(school, institutionFont, kitTheme(this).roles.strongText, this);
  institution_->setObjectName(QStringLiteral("materialCardInstitution"));
  institution_->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* chip = new TextTab(institution_, this);
  chip->setAttribute(Qt::WA_TransparentForMouseEvents);
  chip->setVisible(!school.isEmpty());
  column->addWidget(chip, 0, Qt::AlignLeft);
  // A card taller than its content (the home strip's are all of one height) keeps the title and
  // the chip at the top and the price row at the bottom; the chip never swells into the gap.
  column->addStretch(1);

  auto* priceRow = new QHBoxLayout;
  price_ = storeLabel(std::move(price), kitTheme(this).displayLarge().font, kitTheme(this).roles.titleInk, this);
  price_->setObjectName(QStringLiteral("materialCardPrice"));
  price_->setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont priceFont = price_->font();
  priceFont.setPixelSize(20);
  price_->setFont(priceFont);
  priceRow->addWidget(price_, 1);
  buy_ = new Button(
      QStringLiteral("Buy Now"), [this] { buy(); }, this);
  buy_->setObjectName(QStringLiteral("materialBuyNow"));
  buy_->setButtonWidth(110);
  buy_->setButtonHeight(40);
  buy_->setFixedSize(110, 40);
  priceRow->addWidget(buy_);
  column->addLayout(priceRow);
  row->addLayout(column, 1);

  if (orders_) connect(orders_.get(), &StateNotifier::changed, this, &MaterialCard::followOrder);
  // A look switched while the card is shown reaches it as no palette change of its own.
  kitFollowLook(this, [this] { restyle(); });
  followOrder();
}

void MaterialCard::buy() {
  QPointer<MaterialCard> self(this);
  requireSignIn(this, [self] {
    if (!self || !self->orders_) return;
    // The line names the material and its price as the cart's would: the order is made from it.
    CartItemModel line = CartItemModel::fromJson(Json{{"id", self->id_}, {"type", "materials"}});
    line.title = self->fullTitle_;
    line.typeAsset = line.type;
    line.price = self->amount_;
    startDetached(self->orders_->createOrder(CreateOrderParam{{line}}, self->id_), self->orders_.get(),
                  QStringLiteral("creating an order"));
  });
}

void MaterialCard::followOrder() {
  buy_->setIsLoading(orders_ && std::holds_alternative<StoreOrderLoading>(orders_->state()));
}

void MaterialCard::restyle() {
  const ThemeData& theme = kitTheme(this);
  setLabelInk(title_, theme.roles.titleInk);
  setLabelInk(institution_, theme.roles.strongText);
  setLabelInk(price_, theme.roles.titleInk);
  // White with the brand's red label, outlined, in both looks: the light look's red reads on white.
  buy_->setColor(theme.roles.paleFill);
  buy_->setTextColor(kitThemeOfLook(false).brand());
  buy_->setBorderColor(theme.roles.buttonBorder);
  update();
}

void MaterialCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) restyle();
}

void MaterialCard::mousePressEvent(QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

void MaterialCard::mouseReleaseEvent(QMouseEvent* event) {
  const bool tap = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (tap && onTap_) onTap_();
}

MaterialDownloadCard::MaterialDownloadCard(QString title, QString file, ShopItemType, QWidget* parent)
    : MaterialCardFrame(parent), file_(std::move(file)) {
  setObjectName(QStringLiteral("materialDownloadCard"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 8, 8, 8);
  column->setSpacing(8);
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  auto* picture = new StorePicture(QStringLiteral("assets/images/pdf.png"), {kPicture, kPicture}, this);
  picture->setCornerRadius(6);
  picture->setFixedSize(kPicture, kPicture);
  row->addWidget(picture, 0, Qt::AlignTop);
  title_ = clampedTitle(title, QStringLiteral("materialDownloadTitle"), this);
  row->addWidget(title_, 1);
  column->addLayout(row);
  download_ = new RoundedButton(QStringLiteral("Download PDF"), {}, this);
  download_->setObjectName(QStringLiteral("downloadPdf"));
  download_->setButtonWidth(150);
  download_->setButtonHeight(40);
  download_->setFixedSize(150, 40);
  download_->setOnPressed([this] { startDetached(handleDownload(file_), this, QStringLiteral("downloading a file")); });
  column->addWidget(download_, 0, Qt::AlignRight);
  // The title's ink follows every switch of the look, also one the card's palette does not report.
  kitFollowLook(this, [this] { restyle(); });
}

QCoro::Task<> MaterialDownloadCard::handleDownload(QString fileName) {
  if (isDownloading_) co_return;
  QPointer<MaterialDownloadCard> self(this);
  const QString address = getMaterialUrl(fileName);
  setDownloading(true);
  std::optional<QString> savedAt;
  QString reason;
  try {
    QuickApi api;
    QString from = address;
    QString prefix = QStringLiteral("material");
    QCoro::Task<QString> download = api.downloadFile(std::move(from), std::move(prefix));
    QString target = co_await std::move(download);
    savedAt = target;
  } catch (const ServerException& e) {
    // The earlier file stays; the student is told why there is no new one.
    reason = e.message;
  } catch (const std::exception& e) {
    reason = QString::fromStdString(e.what());
  }
  if (!self) co_return;
  self->setDownloading(false);
  if (savedAt)
    showSnackBar(self, downloadedText(*savedAt));
  else
    showSnackBar(self, failedText(reason), MessageType::error, 6);
  emit self->downloadFinished(savedAt.has_value());
}

QString MaterialDownloadCard::downloadedText(const QString& path) {
  return QStringLiteral("Downloaded. The file is at %1").arg(QDir::toNativeSeparators(path));
}

QString MaterialDownloadCard::failedText(const QString& reason) {
  // The download's catch-all names no cause: the service sent no file for that address.
  const QString why = reason.trimmed().isEmpty() || reason.startsWith(QLatin1String("Unexpected Error"))
                          ? QStringLiteral("the service did not send the file")
                          : reason;
  return QStringLiteral("The file could not be downloaded: %1").arg(why);
}

void MaterialDownloadCard::setDownloading(bool downloading) {
  isDownloading_ = downloading;
  download_->setIsLoading(downloading);
}

void MaterialDownloadCard::restyle() {
  const ThemeData& theme = kitTheme(this);
  setLabelInk(title_, theme.roles.titleInk);
  download_->setColor(theme.roles.paleFill);
  download_->setTextColor(kitThemeOfLook(false).brand());
  download_->setBorderColor(theme.roles.buttonBorder);
  update();
}

void MaterialDownloadCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) restyle();
}
