/*
 * Draws the store's pictures in code: an asset path serves as a name, and no image file is loaded
 * here. paintEvent() looks for a finished drawing in the pixmap cache and on a miss has
 * paintArtwork() make one, which picks the shape by the last part of the path. The helpers above
 * it work in fractions of the box they are given, so the shapes scale with the widget. Colours
 * come from the current look, apart from a tint that some of the pictures accept.
 */
#include "features/store/presentation/widgets/store_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/theme/store_colours.h"

namespace {

// A sheet of paper with a folded corner and a coloured label band across it.
void paintDocument(QPainter& p, const QRectF& box, const QColor& band, const QString& label, const ThemeRoles& roles) {
  // In a box of 60 by 60 the page is 37.2 by 46.8 and, being centred, starts at (11.4, 6.6).
  const qreal w = box.width() * 0.62;
  const qreal h = box.height() * 0.78;
  const QRectF page(box.center().x() - w / 2, box.center().y() - h / 2, w, h);
  const qreal fold = w * 0.3;
  QPainterPath sheet;
  // Runs clockwise and leaves out the top right corner: the line from the top edge to the right
  // edge cuts it off by `fold`, three tenths of the page's width.
  sheet.moveTo(page.topLeft());
  sheet.lineTo(page.right() - fold, page.top());
  sheet.lineTo(page.right(), page.top() + fold);
  sheet.lineTo(page.bottomRight());
  sheet.lineTo(page.bottomLeft());
  sheet.closeSubpath();
  p.setPen(QPen(roles.buttonBorder, 1));
  p.setBrush(roles.paleFill);
  p.drawPath(sheet);
  // The triangle on the inner side of that cut, in the outline's colour, reads as the paper turned
  // over.
  p.setBrush(roles.buttonBorder);
  QPainterPath corner;
  corner.moveTo(page.right() - fold, page.top());
  corner.lineTo(page.right() - fold, page.top() + fold);
  corner.lineTo(page.right(), page.top() + fold);
  corner.closeSubpath();
  p.drawPath(corner);
  // The band starts at 12% of the box while the page starts at 19%, so it juts out to the left of
  // the sheet.
  const QRectF strip(box.left() + box.width() * 0.12, page.top() + h * 0.5, box.width() * 0.62, h * 0.28);
  p.setPen(Qt::NoPen);
  p.setBrush(band);
  p.drawRoundedRect(strip, 2, 2);
  QFont font = p.font();
  // The text follows the band's height: a band 13.1 high gives 8 pixels. The floor of 6 keeps the
  // size above zero in tiny boxes.
  font.setPixelSize(qMax(6, int(strip.height() * 0.62)));
  font.setBold(true);
  p.setFont(font);
  p.setPen(roles.onColour);
  p.drawText(strip, Qt::AlignCenter, label);
}

// A round speech bubble with a handset, the WhatsApp mark.
void paintWhatsapp(QPainter& p, const QRectF& box, const QColor& fill, const QColor& ink) {
  const qreal d = qMin(box.width(), box.height()) * 0.8;
  const QRectF circle(box.center().x() - d / 2, box.center().y() - d / 2, d, d);
  QPainterPath bubble;
  bubble.addEllipse(circle);
  QPainterPath tail;
  tail.moveTo(circle.left() + d * 0.12, circle.bottom() - d * 0.3);
  tail.lineTo(circle.left() - d * 0.04, circle.bottom() + d * 0.04);
  tail.lineTo(circle.left() + d * 0.32, circle.bottom() - d * 0.1);
  tail.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  // The circle and its tail are joined and drawn once. Drawn apart, their overlap would come out
  // denser when the painter is partly transparent, as it is for "bg-whatsapp.png".
  p.drawPath(bubble.united(tail));
  QPen stroke(ink, qMax(1.5, d * 0.09), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(stroke);
  p.setBrush(Qt::NoBrush);
  const QRectF handset = circle.adjusted(d * 0.3, d * 0.28, -d * 0.28, -d * 0.3);
  // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. From 200 over 160
  // degrees the arc passes through the bottom of the oval and ends at its right.
  p.drawArc(handset, 200 * 16, 160 * 16);
}

// A small stack of booklets.
void paintBooklets(QPainter& p, const QRectF& box, const ThemeRoles& roles, const StoreColours& store) {
  const QColor covers[] = {store.artBlue, store.artAmber, store.whatsappDeep};
  const qreal w = box.width() * 0.5;
  const qreal h = box.height() * 0.16;
  for (int i = 0; i < 3; ++i) {
    // The stack grows upwards from a fifth of the height above the bottom: in a box of 60 the tops
    // are at 38.4, 28.8 and 19.2. The middle book is shifted by 8% of its width, and the factor
    // 0.9 leaves a gap between books.
    const QRectF book(box.center().x() - w / 2 + (i % 2) * w * 0.08, box.bottom() - box.height() * 0.2 - (i + 1) * h, w,
                      h * 0.9);
    p.setPen(Qt::NoPen);
    p.setBrush(covers[i]);
    p.drawRoundedRect(book, 3, 3);
    p.setBrush(roles.paleFill);
    // A pale mark near the right end of each cover, stopping short of its edge.
    p.drawRect(QRectF(book.right() - w * 0.12, book.top() + h * 0.2, w * 0.08, book.height() - h * 0.4));
  }
}

// A folder with a sheet sticking out.
void paintFolder(QPainter& p, const QRectF& box, const ThemeRoles& roles, const StoreColours& store) {
  const QRectF body(box.left() + box.width() * 0.18, box.top() + box.height() * 0.32, box.width() * 0.64,
                    box.height() * 0.46);
  p.setPen(Qt::NoPen);
  // Painted from back to front: the tab, then the sheet, then the folder's front. The order
  // matters, as the front must hide the lower part of the sheet.
  p.setBrush(store.artViolet);
  p.drawRoundedRect(QRectF(body.left(), body.top() - body.height() * 0.16, body.width() * 0.4, body.height() * 0.3), 3,
                    3);
  p.setBrush(roles.paleFill);
  p.drawRect(body.adjusted(body.width() * 0.1, -body.height() * 0.12, -body.width() * 0.1, 0));
  p.setBrush(store.artViolet);
  // The front starts 12% below the top of the body and the sheet 12% above it, so a strip of about
  // a quarter of the body's height stays visible.
  p.drawRoundedRect(body.adjusted(0, body.height() * 0.12, 0, 0), 4, 4);
}

// A shopping cart.
void paintCart(QPainter& p, const QRectF& box, const QColor& ink) {
  const qreal s = qMin(box.width(), box.height());
  // The corner of a centred square. The points below are fractions of its side, so the cart keeps
  // its shape in an oblong box.
  const QPointF o(box.center().x() - s / 2, box.center().y() - s / 2);
  QPen pen(ink, qMax(1.5, s * 0.08), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  QPainterPath path;
  // One open stroke: the handle, down the slanted back, along the bottom, up the front and back
  // along the rim. It ends beside the slanted back, so the basket looks closed.
  path.moveTo(o + QPointF(0.08 * s, 0.18 * s));
  path.lineTo(o + QPointF(0.24 * s, 0.18 * s));
  path.lineTo(o + QPointF(0.36 * s, 0.66 * s));
  path.lineTo(o + QPointF(0.8 * s, 0.66 * s));
  path.lineTo(o + QPointF(0.9 * s, 0.32 * s));
  path.lineTo(o + QPointF(0.28 * s, 0.32 * s));
  p.drawPath(path);
  p.setBrush(ink);
  // The pen is dropped for the wheels, or its stroke would make them larger than their radius.
  p.setPen(Qt::NoPen);
  p.drawEllipse(o + QPointF(0.4 * s, 0.82 * s), 0.07 * s, 0.07 * s);
  p.drawEllipse(o + QPointF(0.76 * s, 0.82 * s), 0.07 * s, 0.07 * s);
}

// An open, empty box.
void paintEmpty(QPainter& p, const QRectF& box, const ThemeRoles& roles) {
  const qreal s = qMin(box.width(), box.height());
  const QRectF body(box.center().x() - s * 0.32, box.center().y() - s * 0.05, s * 0.64, s * 0.38);
  p.setPen(Qt::NoPen);
  p.setBrush(roles.emptyIconFill);
  // The disc fills the whole shorter side and is painted first, as the ground for the box.
  p.drawEllipse(box.center(), s * 0.5, s * 0.5);
  p.setBrush(roles.neutralGrey);
  p.drawRoundedRect(body, 3, 3);
  QPainterPath flaps;
  flaps.moveTo(body.topLeft());
  flaps.lineTo(body.left() - s * 0.1, body.top() - s * 0.14);
  flaps.lineTo(body.left() + s * 0.24, body.top() - s * 0.14);
  // The body is 0.64 of the side wide, so 0.32 in from either edge is its middle. This point and
  // the next therefore coincide, and one path gives two flaps that meet there.
  flaps.lineTo(body.left() + s * 0.32, body.top());
  flaps.lineTo(body.right() - s * 0.32, body.top());
  flaps.lineTo(body.right() - s * 0.24, body.top() - s * 0.14);
  flaps.lineTo(body.right() + s * 0.1, body.top() - s * 0.14);
  flaps.lineTo(body.topRight());
  flaps.closeSubpath();
  p.setBrush(roles.captionText);
  p.drawPath(flaps);
}

}  // namespace

StorePicture::StorePicture(QString asset, QSize size, QWidget* parent)
    : QWidget(parent), asset_(std::move(asset)), size_(size) {
  setObjectName(QStringLiteral("storePicture"));
  setProperty("picture", asset_);
  setFixedSize(size);
  // Presses go to the card underneath, so a tap on the picture counts as a tap on the card.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The radius shows only in pictures drawn on a tile, where it rounds the clip.
void StorePicture::setCornerRadius(int radius) {
  radius_ = radius;
  update();
}

// An empty tint brings back the picture's own colour. The WhatsApp background, the cart, the bank
// and the parcel use it; the others ignore it.
void StorePicture::setTint(std::optional<QColor> tint) {
  tint_ = tint;
  update();
}

void StorePicture::paintEvent(QPaintEvent*) {
  // Drawn once per picture, size and look, then taken from the pixmap cache: each opening of Home
  // and of the store builds its cards anew, and a rounded clip is the most of a card's paint.
  const qreal ratio = devicePixelRatioF();
  // Anything new that the drawing comes to depend on must be added to this key, or a picture drawn
  // under other conditions is taken from the cache. The tint is written with its alpha, and none
  // leaves the last part empty.
  const QString key = QStringLiteral("storePicture:%1:%2x%3@%4:%5:%6:%7")
                          .arg(asset_)
                          .arg(width())
                          .arg(height())
                          .arg(ratio)
                          .arg(radius_)
                          .arg(kitIsDark(this) ? 1 : 0)
                          .arg(tint_ ? tint_->name(QColor::HexArgb) : QString());
  QPixmap art;
  if (!QPixmapCache::find(key, &art)) {
    // The pixmap is sized in device pixels: 60 by 60 at a ratio of 2 makes 120 by 120. Setting the
    // ratio next lets the artwork still be drawn in widget coordinates.
    art = QPixmap(size() * ratio);
    art.setDevicePixelRatio(ratio);
    // A new pixmap has undefined contents, so it is cleared before the shapes leave parts of it
    // bare.
    art.fill(Qt::transparent);
    {
      // The inner block ends this painter before the pixmap is put in the cache and drawn.
      QPainter p(&art);
      // A painter on a pixmap does not take over the widget's font, which the lettered pictures
      // build on.
      p.setFont(font());
      paintArtwork(p);
    }
    QPixmapCache::insert(key, art);
  }
  QPainter(this).drawPixmap(0, 0, art);
}

void StorePicture::paintArtwork(QPainter& p) const {
  p.setRenderHint(QPainter::Antialiasing);
  const ThemeRoles& roles = kitTheme(this).roles;
  const StoreColours& store = storeColours(kitIsDark(this));
  const QRectF box = rect();
  // "assets/images/pdf.png" gives "pdf.png"; the folder plays no part in the choice. The
  // comparisons below are case-sensitive.
  const QString name = asset_.section(QLatin1Char('/'), -1);
  const bool square = name == QLatin1String("pdf.png") || name == QLatin1String("doc.png") ||
                      name == QLatin1String("whatsApp.png") || name == QLatin1String("default.png") ||
                      name == QLatin1String("video.png");
  if (square) {
    // The kinds' icons are cropped to fill their square, on a pale tile.
    QPainterPath clip;
    clip.addRoundedRect(box, radius_, radius_);
    // The clip stays on for the rest of the drawing, so the artwork is cut at the rounded corners
    // along with the tile.
    p.setClipPath(clip);
    p.fillRect(box, roles.greyChip);
  }
  if (name == QLatin1String("pdf.png")) {
    paintDocument(p, box, kitTheme(this).primary(), QStringLiteral("PDF"), roles);
  } else if (name == QLatin1String("doc.png")) {
    paintDocument(p, box, store.artBlue, QStringLiteral("DOC"), roles);
  } else if (name == QLatin1String("whatsApp.png")) {
    // The margin of 4 on each side keeps the mark off the tile's edge.
    paintWhatsapp(p, box.adjusted(4, 4, -4, -4), store.whatsappMark, roles.onColour);
  } else if (name == QLatin1String("bg-whatsapp.png")) {
    // Two overlapping bubbles, the larger one cut by the panel's edge.
    const QColor tint = tint_.value_or(store.whatsappMark);
    // The large bubble is faint and goes first, so the small, nearly solid one lies over it. At
    // 150 by 130 the large circle reaches to about x 159 and y 138, past the pixmap, which cuts
    // it.
    p.setOpacity(0.35);
    paintWhatsapp(p, QRectF(box.width() * 0.25, box.height() * 0.1, box.width() * 0.9, box.height() * 1.1), tint,
                  roles.paleFill);
    p.setOpacity(0.9);
    paintWhatsapp(p, QRectF(0, box.height() * 0.35, box.width() * 0.5, box.height() * 0.55), tint, roles.paleFill);
  } else if (name == QLatin1String("post-utme.png")) {
    paintBooklets(p, box, roles, store);
  } else if (name == QLatin1String("project.png")) {
    paintFolder(p, box, roles, store);
  } else if (name == QLatin1String("cart.png")) {
    paintCart(p, box, tint_.value_or(kitTheme(this).primary()));
  } else if (name == QLatin1String("empty.svg") || name == QLatin1String("empty-sub.svg")) {
    paintEmpty(p, box, roles);
  } else if (name == QLatin1String("video.png")) {
    p.setPen(Qt::NoPen);
    p.setBrush(store.artViolet);
    const qreal s = qMin(box.width(), box.height());
    QPainterPath play;
    // The triangle reaches 0.24 to the right but only 0.16 to the left, which puts its visual
    // weight near the centre.
    play.moveTo(box.center() + QPointF(-s * 0.16, -s * 0.22));
    play.lineTo(box.center() + QPointF(s * 0.24, 0));
    play.lineTo(box.center() + QPointF(-s * 0.16, s * 0.22));
    play.closeSubpath();
    p.drawPath(play);
  } else if (name == QLatin1String("paystack.svg")) {
    // Four stacked bars, the lowest short.
    const qreal s = qMin(box.width(), box.height());
    p.setPen(Qt::NoPen);
    p.setBrush(store.payTeal);
    for (int i = 0; i < 4; ++i) {
      const qreal w = i == 3 ? s * 0.5 : s * 0.8;
      // The bars start every 0.2 of the side and are 0.13 high, which leaves gaps of 0.07 between
      // them.
      p.drawRoundedRect(QRectF(box.left() + s * 0.1, box.top() + s * (0.12 + i * 0.2), w, s * 0.13), 1, 1);
    }
  } else if (name == QLatin1String("flutterwave.svg")) {
    // A wave in two strokes.
    const qreal s = qMin(box.width(), box.height());
    QPainterPath wave;
    wave.moveTo(box.left() + s * 0.1, box.center().y());
    // The first control point pulls the curve towards the top, the second towards the bottom,
    // which bends it into an S.
    wave.cubicTo(box.left() + s * 0.3, box.top() + s * 0.1, box.left() + s * 0.5, box.bottom() - s * 0.1,
                 box.left() + s * 0.9, box.center().y() - s * 0.1);
    p.setPen(QPen(store.payOrange, qMax(2.0, s * 0.14), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
  } else if (name == QLatin1String("bank.svg")) {
    // A roof, three columns and a base.
    const qreal s = qMin(box.width(), box.height());
    const QColor ink = tint_.value_or(roles.menuIcon);
    QPainterPath roof;
    roof.moveTo(box.center().x(), box.top() + s * 0.08);
    roof.lineTo(box.left() + s * 0.9, box.top() + s * 0.34);
    roof.lineTo(box.left() + s * 0.1, box.top() + s * 0.34);
    roof.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(roof);
    // The columns start at 0.2, 0.45 and 0.7 of the side, so they span 0.2 to 0.8 and stay within
    // the base, which runs from 0.1 to 0.9.
    for (int i = 0; i < 3; ++i)
      p.drawRect(QRectF(box.left() + s * (0.2 + i * 0.25), box.top() + s * 0.42, s * 0.1, s * 0.34));
    p.drawRect(QRectF(box.left() + s * 0.1, box.top() + s * 0.8, s * 0.8, s * 0.1));
  } else if (name == QLatin1String("mtn.png") || name == QLatin1String("mtn-2.png")) {
    // The yellow oval with the three letters.
    const qreal s = qMin(box.width(), box.height());
    p.setPen(Qt::NoPen);
    p.setBrush(store.mtnYellow);
    p.drawRoundedRect(QRectF(box.center().x() - s / 2, box.center().y() - s / 2, s, s), s * 0.2, s * 0.2);
    QFont font = p.font();
    // A side of 60 gives letters of 20 pixels; the floor of 6 keeps them valid in very small
    // boxes.
    font.setPixelSize(qMax(6, int(s * 0.34)));
    font.setBold(true);
    p.setFont(font);
    p.setPen(roles.ink);
    p.drawText(box, Qt::AlignCenter, QStringLiteral("MTN"));
  } else {
    // A parcel: "default.png" and anything unknown.
    const qreal s = qMin(box.width(), box.height());
    // "default.png" has the pale tile behind its parcel, while an unknown name gets the parcel
    // alone on a transparent ground.
    const QRectF parcel(box.center().x() - s * 0.3, box.center().y() - s * 0.26, s * 0.6, s * 0.52);
    p.setPen(Qt::NoPen);
    p.setBrush(tint_.value_or(store.artAmber));
    p.drawRoundedRect(parcel, 3, 3);
    p.setBrush(roles.paleFill);
    // The pale strip down the middle, a tenth of the side wide, stands for the parcel's tape.
    p.drawRect(QRectF(parcel.center().x() - s * 0.05, parcel.top(), s * 0.1, parcel.height()));
  }
}
