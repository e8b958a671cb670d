#include "features/ranking/presentation/widgets/rank_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/common/widgets/furniture/asset_picture.h"
#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/utils/all_images.h"

namespace {

QLabel* cardLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(parent);
  // Names come from other members: never read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  return label;
}

// The default member picture: the shipped silhouette, or a person glyph on a muted disc without it.
void paintDefaultAvatar(QPainter& painter, const QRectF& area, const ThemeData& theme) {
  QPainterPath round;
  round.addEllipse(area);
  painter.save();
  painter.setClipPath(round);
  const bool shipped = paintAssetCover(painter, AllImages::instance().user, area);
  painter.restore();
  if (shipped) return;
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme.roles.iconWell);
  painter.drawEllipse(area);
  const qreal inset = area.width() * 0.22;
  paintKitGlyph(painter, KitGlyph::person, area.adjusted(inset, inset, -inset, -inset), theme.roles.mutedText);
}

}  // namespace

// --- MemberAvatar ---

MemberAvatar::MemberAvatar(const QString& photo, int side, QWidget* parent) : QWidget(parent) {
  setFixedSize(side, side);
  setObjectName(QStringLiteral("memberAvatar"));
  if (photo.isEmpty()) return;
  auto* image = new NetworkImage(this);
  image->setGeometry(0, 0, side, side);
  image->setFit(NetworkImage::Fit::cover);
  image->setCornerRadius(side / 2);
  // A photo that cannot be had leaves the default picture painted below it.
  auto* fallback = new QWidget;
  fallback->setAttribute(Qt::WA_TranslucentBackground);
  image->setErrorWidget(fallback);
  image->setStoragePath(QStringLiteral("members"), photo);
  address_ = image->url().toString(QUrl::FullyEncoded);
}

void MemberAvatar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintDefaultAvatar(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kitTheme(this));
}

// --- Tab2Icon ---

Tab2Icon::Tab2Icon(KitGlyph icon, const QString& label, const QString& value, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tab2Icon"));
  const ThemeData& theme = kitTheme(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 5, 12, 5);
  row->setSpacing(6);
  auto* glyph = new QLabel(this);
  glyph->setPixmap(kitGlyphPixmap(icon, 14, theme.primary()));
  row->addWidget(glyph);
  // Fonts set on the labels themselves, not by style sheet: a style sheet's font arrives only when
  // the chip is first shown, after the row has sized the chip by the labels' default font and cut
  // the longer value short.
  label_ = cardLabel(label + QLatin1Char(' '), this);
  QFont small = label_->font();
  small.setPixelSize(11);
  label_->setFont(small);
  label_->setStyleSheet(QStringLiteral("color:%1;").arg(theme.textColor.name()));
  row->addWidget(label_);
  value_ = cardLabel(QLatin1Char(' ') + value, this);
  QFont strong = value_->font();
  strong.setPixelSize(12);
  strong.setWeight(QFont::Bold);
  value_->setFont(strong);
  value_->setStyleSheet(QStringLiteral("color:%1;").arg(theme.textColor.name()));
  row->addWidget(value_);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString Tab2Icon::label() const { return label_->text().trimmed(); }
QString Tab2Icon::value() const { return value_->text().trimmed(); }

void Tab2Icon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ThemeData& theme = kitTheme(this);
  painter.setPen(QPen(theme.roles.hairline, 1));
  painter.setBrush(theme.card());
  const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.drawRoundedRect(area, area.height() / 2, area.height() / 2);
}

// --- RankBadge ---

RankBadge::RankBadge(int position, QWidget* parent) : QWidget(parent), position_(position) {
  setObjectName(QStringLiteral("rankBadge"));
  setFixedSize(38, 38);
}

void RankBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ThemeRoles& roles = kitTheme(this).roles;
  const QRectF disc(5, 3, 28, 28);
  QColor fill = roles.rankCircle;
  QColor number = roles.rankCircleText;
  const RankCard::Look look = RankCard::lookOf(position_);
  if (look != RankCard::Look::plain) {
    const QString medal =
        look == RankCard::Look::gold
            ? AllImages::instance().gold
            : (look == RankCard::Look::silver ? AllImages::instance().silver : AllImages::instance().bronze);
    // The medal picture is 40 × 48 with its disc centred 30 down, radius 16; fitted to the badge's height.
    const qreal scale = height() / 48.0;
    const QRectF medalDisc(width() / 2.0 - 12.5 * scale, 30 * scale - 12.5 * scale, 25 * scale, 25 * scale);
    if (paintAssetPicture(painter, medal, QRectF(rect()))) {
      if (look == RankCard::Look::gold) return;  // the first place needs no number
      QFont font = painter.font();
      font.setBold(true);
      font.setPixelSize(position_ >= 100 ? 9 : 12);
      painter.setFont(font);
      painter.setPen(look == RankCard::Look::silver ? roles.ink : roles.onColour);
      painter.drawText(medalDisc, Qt::AlignCenter, QString::number(position_));
      return;
    }
  }
  if (look != RankCard::Look::plain) {
    // Without the medal pictures: a drawn medal in the look's colour.
    fill = look == RankCard::Look::gold
               ? roles.rankGoldMedal
               : (look == RankCard::Look::silver ? roles.rankSilverMedal : roles.rankBronzeMedal);
    number = look == RankCard::Look::silver ? roles.ink : roles.onColour;
    // The medal's ribbon: two tails below the disc.
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill.darker(125));
    QPainterPath ribbon;
    ribbon.addPolygon(QPolygonF({{12, 24}, {17, 24}, {14, 37}, {10, 33}}));
    ribbon.addPolygon(QPolygonF({{21, 24}, {26, 24}, {28, 33}, {24, 37}}));
    painter.drawPath(ribbon);
  }
  painter.setPen(look == RankCard::Look::plain ? Qt::NoPen : QPen(fill.lighter(130), 2));
  painter.setBrush(fill);
  painter.drawEllipse(look == RankCard::Look::plain ? QRectF(3, 3, 32, 32) : disc);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(position_ >= 100 ? 11 : 14);
  painter.setFont(font);
  painter.setPen(number);
  // The gold medal carries no number, as the first place needs none.
  if (look != RankCard::Look::gold)
    painter.drawText(look == RankCard::Look::plain ? QRectF(3, 3, 32, 32) : disc, Qt::AlignCenter,
                     QString::number(position_));
  else
    paintKitGlyph(painter, KitGlyph::check, disc.adjusted(8, 8, -8, -8), number);
}

// --- RankCard ---

RankCard::RankCard(const Ranking& row, int position, QWidget* parent)
    : QWidget(parent), row_(row), position_(position), look_(lookOf(position)) {
  setObjectName(QStringLiteral("rankCard"));
  setFixedHeight(kHeight);
  const ThemeData& theme = kitTheme(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 12);
  column->setSpacing(8);

  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  top->addWidget(new RankBadge(position, this));
  top->addWidget(new MemberAvatar(row.photo, 44, this));
  // Two whole lines at most, the second elided: a name longer than that is never cut top and bottom.
  name_ = new ClampedLabel(row.username, 2, this);
  name_->setObjectName(QStringLiteral("rankName"));
  name_->setStyleSheet(QStringLiteral("font-size:15px;font-weight:600;color:%1;").arg(theme.textColor.name()));
  top->addWidget(name_, 1);
  if (row.simulator != QLatin1String("waec") && row.simulator != QLatin1String("neco")) {
    jambColumn_ = new QWidget(this);
    jambColumn_->setObjectName(QStringLiteral("jambScoreColumn"));
    auto* jamb = new QVBoxLayout(jambColumn_);
    jamb->setContentsMargins(0, 0, 0, 0);
    jamb->setSpacing(0);
    auto* caption = cardLabel(QStringLiteral("JAMB Score"), jambColumn_);
    caption->setStyleSheet(QStringLiteral("font-size:11px;color:%1;").arg(theme.textColor.name()));
    auto* score = cardLabel(row.jambScore, jambColumn_);
    score->setObjectName(QStringLiteral("jambScore"));
    score->setStyleSheet(QStringLiteral("font-size:18px;font-weight:700;color:%1;").arg(theme.textColor.name()));
    caption->setAlignment(Qt::AlignRight);
    score->setAlignment(Qt::AlignRight);
    jamb->addWidget(caption);
    jamb->addWidget(score);
    top->addWidget(jambColumn_);
  }
  column->addLayout(top);

  // The three chips and the button do not fit one line of the side sheet the board opens in: the
  // points and best score take one line, the time advantage and the button the next, so that
  // each keeps its whole text at any width the card is shown at.
  auto* stats = new QHBoxLayout;
  stats->setSpacing(8);
  stats->addWidget(
      new Tab2Icon(KitGlyph::check, QStringLiteral("Kelvora Point"), pointsText(row.points, row.examCount), this));
  stats->addWidget(new Tab2Icon(KitGlyph::eye, QStringLiteral("Best Score"), bestScoreText(row.jambScore), this));
  stats->addStretch(1);
  column->addLayout(stats);
  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(8);
  bottom->addWidget(new Tab2Icon(KitGlyph::calendar, QStringLiteral("Time Adv"), QString::number(row.timeAdv), this));
  bottom->addStretch(1);
  history_ = new QPushButton(QStringLiteral("View History"), this);
  history_->setObjectName(QStringLiteral("viewHistoryButton"));
  history_->setCursor(Qt::PointingHandCursor);
  connect(history_, &QPushButton::clicked, this, [this] { emit historyRequested(row_.id, row_.username, row_.photo); });
  bottom->addWidget(history_);
  column->addLayout(bottom);
}

RankCard::Look RankCard::lookOf(int position) {
  switch (position) {
    case 1: return Look::gold;
    case 2: return Look::silver;
    case 3: return Look::bronze;
    default: return Look::plain;
  }
}

QString RankCard::pointsText(double points, qint64 examCount) {
  // A real number keeps its decimal point: 12 reads "12.0".
  const QString number = points == std::floor(points) && std::abs(points) < 1e15 ? QString::number(points, 'f', 1)
                                                                                 : QString::number(points, 'g', 15);
  return number + QStringLiteral(" from ") + QString::number(examCount) + QStringLiteral(" CBT");
}

QString RankCard::bestScoreText(const QString& jambScore) {
  bool ok = false;
  const int score = jambScore.trimmed().toInt(&ok);
  return QString::number(ok ? qRound(score / 400.0 * 100) : 0) + QLatin1Char('%');
}

void RankCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ThemeData& theme = kitTheme(this);
  const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (look_ == Look::plain) {
    painter.setPen(QPen(theme.roles.cardBorder, 1));
    painter.setBrush(theme.card());
  } else {
    const ThemeRoles& r = theme.roles;
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(
        0, look_ == Look::gold ? r.rankGoldStart : (look_ == Look::silver ? r.rankSilverStart : r.rankBronzeStart));
    gradient.setColorAt(
        1, look_ == Look::gold ? r.rankGoldEnd : (look_ == Look::silver ? r.rankSilverEnd : r.rankBronzeEnd));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
  }
  painter.drawRoundedRect(area, 14, 14);
}
