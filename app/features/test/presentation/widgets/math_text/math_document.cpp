#include "features/test/presentation/widgets/math_text/math_document.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/network_image/network_image.h"

namespace {

constexpr int kSlotProperty = QTextFormat::UserProperty + 1;

// What a picture shows while it loads: a still quarter ring, 16 x 16. These pictures are drawn
// once for both looks, in colours the two looks share.
QImage loadingPicture() {
  static const QImage image = [] {
    QImage ring(16, 16, QImage::Format_ARGB32_Premultiplied);
    ring.fill(Qt::transparent);
    QPainter painter(&ring);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kitThemeOfLook(false).primary(), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(1, 1, 14, 14), 90 * 16, -270 * 16);
    return ring;
  }();
  return image;
}

// What a picture that could not be had shows: a small circled exclamation mark.
QImage failedPicture() {
  static const QImage image = [] {
    QImage icon(16, 16, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor grey = kitThemeOfLook(false).roles.neutralGrey;
    painter.setPen(QPen(grey, 1.5));
    painter.drawEllipse(QRectF(1, 1, 14, 14));
    painter.drawLine(QPointF(8, 4.5), QPointF(8, 9));
    painter.setBrush(grey);
    painter.drawEllipse(QPointF(8, 11.5), 0.9, 0.9);
    return icon;
  }();
  return image;
}

// A picture the text may not load takes no room.
QImage leftOutPicture() {
  static const QImage image = [] {
    QImage blank(1, 1, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    return blank;
  }();
  return image;
}

}  // namespace

// No page size yet: the text layout skips its work until a view gives the document a width,
// so building the text costs no layout at a width nobody shows.
MathDocument::MathDocument(QObject* parent) : QTextDocument(parent) {
  setDocumentMargin(0);
  setPageSize(QSizeF(0, 0));
}

void MathDocument::ensureHandler() {
  if (handlerRegistered_) return;
  handlerRegistered_ = true;
  documentLayout()->registerHandler(objectType(), this);
}

int MathDocument::objectType() { return QTextFormat::UserObject + 7; }

MathStyle MathDocument::styleFor(const QTextCharFormat& format, QColor defaultColour, bool display) const {
  const QFont font = format.font().resolve(defaultFont());
  MathStyle style;
  style.pixelSize = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
  style.weight = font.weight();
  style.colour = format.foreground().style() != Qt::NoBrush ? format.foreground().color() : defaultColour;
  style.display = display;
  return style;
}

void MathDocument::setMathHtml(const QString& html, const QStringList& sources, QColor defaultColour) {
  placed_.clear();
  setHtml(html);

  // A heading's own size step would override a size the style sheet gives in pixels; as in a
  // browser, the style sheet wins.
  std::vector<std::pair<int, int>> sized;
  for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      if (format.hasProperty(QTextFormat::FontPixelSize) && format.hasProperty(QTextFormat::FontSizeAdjustment))
        sized.emplace_back(fragment.position(), fragment.length());
    }
  }
  QTextCursor sizing(this);
  sizing.beginEditBlock();
  for (const auto& [position, length] : sized) {
    QTextCursor cursor(this);
    cursor.setPosition(position);
    cursor.setPosition(position + length, QTextCursor::KeepAnchor);
    QTextCharFormat format = cursor.charFormat();
    format.clearProperty(QTextFormat::FontSizeAdjustment);
    cursor.setCharFormat(format);
  }
  sizing.endEditBlock();

  // Where the markers landed: every block, table cells included, in document order.
  struct Mark {
    int position;
    int index;
  };
  std::vector<Mark> marks;
  for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    for (qsizetype i = 0; i < text.size(); ++i) {
      const int index = int(text.at(i).unicode()) - kMarkerBase;
      if (index >= 0 && index < sources.size()) marks.push_back({block.position() + int(i), index});
    }
  }

  // One edit block: the text is laid out once at its end, not after every formula.
  QTextCursor block(this);
  block.beginEditBlock();
  // An error text is longer than its marker, so later positions move by what came before.
  int shift = 0;
  for (const Mark& mark : marks) {
    QTextCursor cursor(this);
    cursor.setPosition(mark.position + shift);
    cursor.setPosition(mark.position + shift + 1, QTextCursor::KeepAnchor);
    const QTextCharFormat format = cursor.charFormat();
    const size_t placed = placed_.size();
    const auto formula = insertFormula(cursor, sources.at(mark.index), styleFor(format, defaultColour, true), format,
                                       Placement::baseline);
    if (placed_.size() > placed) placed_.back().defaultColour = format.foreground().style() == Qt::NoBrush;
    if (!formula->ok()) {
      QTextCharFormat plain = format;
      plain.setObjectType(QTextFormat::NoObject);
      cursor.insertText(formula->error(), plain);
      shift += int(formula->error().size()) - 1;
    }
  }
  block.endEditBlock();
}

std::shared_ptr<const MathFormula> MathDocument::insertFormula(QTextCursor& cursor, const QString& tex,
                                                               const MathStyle& style, const QTextCharFormat& format,
                                                               Placement placement, qreal padding) {
  std::shared_ptr<const MathFormula> formula = MathFormula::typeset(tex, style);
  if (!formula->ok()) return formula;
  ensureHandler();
  QTextCharFormat object = format;
  // The layout measures the object with this font; spelling it out in full keeps its
  // measurement and ours (below) the same whatever the document's default font is.
  object.setFont(format.font().resolve(defaultFont()), QTextCharFormat::FontPropertiesAll);
  object.setObjectType(objectType());
  object.setProperty(kSlotProperty, int(placed_.size()));

  const QFontMetricsF metrics(object.font());
  const qreal ascent = std::max<qreal>(formula->ascent(), 0);
  const qreal descent = std::max<qreal>(formula->descent(), 0);
  PlacedFormula slot{formula, tex, style, false, ascent + descent, ascent, padding};
  if (placement == Placement::middle) {
    object.setVerticalAlignment(QTextCharFormat::AlignMiddle);
  } else if (descent <= metrics.descent()) {
    // The box stands on the baseline; what hangs below fits in the line's own descent.
    object.setVerticalAlignment(QTextCharFormat::AlignNormal);
    slot.height = ascent;
  } else {
    // A deep formula: the layout centres a box half an x-height above the baseline, so the
    // box is made tall enough on both sides for the formula's baseline to meet the text's.
    object.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    const qreal halfX = metrics.xHeight() / 2;
    slot.height = std::max(2 * ascent - halfX, 2 * descent + halfX);
    slot.baseline = (slot.height + halfX) / 2;
  }
  placed_.push_back(std::move(slot));
  cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
  return formula;
}

void MathDocument::setDefaultColour(QColor colour) {
  bool changed = false;
  for (PlacedFormula& placed : placed_) {
    if (!placed.defaultColour || placed.style.colour == colour) continue;
    placed.style.colour = colour;
    placed.formula = MathFormula::typeset(placed.source, placed.style);
    changed = true;
  }
  if (changed) emit documentLayout()->update();
}

const MathDocument::PlacedFormula* MathDocument::placedAt(const QTextFormat& format) const {
  const QVariant index = format.property(kSlotProperty);
  if (!index.isValid()) return nullptr;
  const int i = index.toInt();
  return i >= 0 && i < int(placed_.size()) ? &placed_[size_t(i)] : nullptr;
}

QSizeF MathDocument::intrinsicSize(QTextDocument*, int, const QTextFormat& format) {
  const PlacedFormula* slot = placedAt(format);
  if (!slot) return {};
  return {slot->formula->width() + 2 * slot->padding, slot->height};
}

void MathDocument::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat& format) {
  const PlacedFormula* slot = placedAt(format);
  if (!slot || !painter) return;
  slot->formula->paint(*painter, QPointF(rect.left() + slot->padding, rect.top() + slot->baseline));
}

void MathDocument::setPictureResolver(PictureResolver resolver) { resolver_ = std::move(resolver); }

// Never falls back to QTextDocument's own loading, which would read local files.
QVariant MathDocument::loadResource(int type, const QUrl& name) {
  if (type != QTextDocument::ImageResource) return {};
  const QString source = name.toString();
  if (auto known = pictures_.constFind(source); known != pictures_.constEnd()) return *known;
  if (loading_.contains(source)) return loadingPicture();

  const std::optional<QUrl> address = resolver_ ? resolver_(source) : std::nullopt;
  if (!address) {
    pictures_.insert(source, leftOutPicture());
    return leftOutPicture();
  }
  requested_.append(*address);
  NetworkImageCache& cache = NetworkImageCache::instance();
  if (std::optional<QImage> image = cache.cached(*address)) {
    pictures_.insert(source, *image);
    return *image;
  }
  loading_.insert(source);
  ImageRequest* request = cache.request(*address);
  connect(request, &ImageRequest::finished, this,
          [this, source](const QImage& image) { pictureArrived(source, image); });
  return loadingPicture();
}

void MathDocument::pictureArrived(const QString& name, const QImage& image) {
  loading_.remove(name);
  pictures_.insert(name, image.isNull() ? failedPicture() : image);
  // The picture's size changes the layout: lay everything out again.
  markContentsDirty(0, characterCount());
  emit picturesChanged();
}
