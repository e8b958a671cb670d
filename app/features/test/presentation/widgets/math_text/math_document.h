#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/common/widgets/math/math_formula.h"

class QTextCursor;

// A rich-text document whose formulas are inline objects typeset by MathFormula, and whose
// pictures come only from addresses its picture policy allows, through the shared image cache.
class MathDocument : public QTextDocument, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  // How a formula sits in its line: on the text's baseline, or centred on the line's middle.
  enum class Placement { baseline, middle };

  // Maps a picture address found in the text to the address to load, or none to leave it out.
  using PictureResolver = std::function<std::optional<QUrl>(const QString& source)>;

  // The first private-use character that stands for a formula in HTML handed to setMathHtml.
  static constexpr char16_t kMarkerBase = 0xE000;
  static constexpr int kMaxMarkers = 6400;

  explicit MathDocument(QObject* parent = nullptr);

  // The inline-object type the formula handler is registered for.
  static int objectType();

  // Loads HTML in which formula i stands as the character kMarkerBase + i (the source of each
  // is sources[i]), then puts each formula in place of its marker, typeset in display style in
  // the size, weight and colour the HTML gave that spot (`defaultColour` where it gave none).
  // A formula the engine refuses is replaced by its error message as plain text.
  void setMathHtml(const QString& html, const QStringList& sources, QColor defaultColour);

  // A formula in the text: how it was typeset and how its box sits in the line.
  struct PlacedFormula {
    std::shared_ptr<const MathFormula> formula;
    QString source;
    MathStyle style;
    bool defaultColour = false;  // coloured as the text around it, not by the text's own style
    qreal height = 0;            // the object's box as the text layout sees it
    qreal baseline = 0;          // the formula's baseline, down from the box's top
    qreal padding = 0;           // blank on either side
  };

  // Typesets `tex` in `style` and, when the engine accepts it, inserts it at the cursor in the
  // format's font with `padding` blank on either side. Returns the formula either way, so the
  // caller can show the error of one that failed.
  std::shared_ptr<const MathFormula> insertFormula(QTextCursor& cursor, const QString& tex, const MathStyle& style,
                                                   const QTextCharFormat& format, Placement placement,
                                                   qreal padding = 0);

  // The formulas placed so far, in order of insertion.
  const std::vector<PlacedFormula>& formulas() const { return placed_; }

  // Recolours the formulas that took the default colour in setMathHtml (colour never changes
  // a formula's size, so the layout stands).
  void setDefaultColour(QColor colour);

  void setPictureResolver(PictureResolver resolver);
  // Addresses of pictures asked for, as resolved; none for those left out.
  const QList<QUrl>& requestedPictures() const { return requested_; }

  // The formula typesetting style for a character format of this document.
  MathStyle styleFor(const QTextCharFormat& format, QColor defaultColour, bool display) const;

  // The text layout's questions about a formula object, and its painting.
  QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                  const QTextFormat& format) override;

 signals:
  // A picture arrived (or failed): the text's size may have changed.
  void picturesChanged();

 protected:
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  const PlacedFormula* placedAt(const QTextFormat& format) const;
  void ensureHandler();
  void pictureArrived(const QString& name, const QImage& image);

  std::vector<PlacedFormula> placed_;
  PictureResolver resolver_;
  QList<QUrl> requested_;
  // Pictures by the name the text gives them: loaded, failed or left out (a stand-in image).
  QHash<QString, QImage> pictures_;
  QSet<QString> loading_;
  bool handlerRegistered_ = false;
};
