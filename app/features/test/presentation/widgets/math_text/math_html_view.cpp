/*
 * Turns question HTML into a column of document views, one for each stretch of text and each
 * top-level table. The constructor swaps formulas for marker characters and then cuts the HTML at
 * its tables, once; render builds documents and views from those stored parts and can run again.
 * Marker numbers run through the whole text, so every document gets the full list of sources. A
 * palette change either rebuilds the column, when light turns dark or back, or only recolours the
 * formulas.
 */
#include "features/test/presentation/widgets/math_text/math_html_view.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/apis/service_address.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/text_utils.h"
#include "features/test/presentation/widgets/math_text/math_document.h"
#include "features/test/presentation/widgets/math_text/math_document_view.h"
#include "features/test/presentation/widgets/math_text/shown_text.h"

namespace {

const QString kTexOpen = QStringLiteral("<tex>");
const QString kTexClose = QStringLiteral("</tex>");

// One table, unwrapped, in a view that scrolls sideways when the table is wider than the column;
// its height is the table's, plus the scroll bar when it shows.
class MathTableScroll : public QScrollArea {
 public:
  explicit MathTableScroll(MathDocumentView* table, QWidget* parent = nullptr) : QScrollArea(parent) {
    setObjectName(QStringLiteral("mathTable"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    setWidget(table);
    viewport()->setAutoFillBackground(false);
    // setWidget turns on the table's background filling, so this must come after it for what lies
    // behind to show through.
    table->setAutoFillBackground(false);
    // Not Fixed: a box layout would then take the height of sizeHint, without the scroll bar.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    const QWidget* table = widget();
    // A table 500 wide and 120 high in a column 300 wide asks for 120 plus the bar's height; in a
    // column of 500 or more it asks for 120.
    const int bar = table->width() > width ? horizontalScrollBar()->sizeHint().height() : 0;
    return table->height() + bar;
  }
  QSize sizeHint() const override { return {widget()->width(), heightForWidth(widget()->width())}; }
  QSize minimumSizeHint() const override { return {0, widget()->height()}; }
};

// A view replaced while the look changes: Qt is still walking every widget to restyle it, so the
// old one leaves the tree at once and is deleted once that walk is over.
void retire(QWidget* widget) {
  if (!widget) return;
  widget->hide();
  // Without a parent it is no longer found by documentViews, though it lives until the event loop
  // deletes it.
  widget->setParent(nullptr);
  widget->deleteLater();
}

}  // namespace

MarkedHtml markFormulas(const QString& text) {
  // Private-use characters of the text itself would pass for markers; they draw nothing useful.
  QString html = text;
  // The range removed is 0xE000 to 0xF8FF, 6400 characters.
  html.removeIf([](QChar c) {
    const int index = int(c.unicode()) - MathDocument::kMarkerBase;
    return index >= 0 && index < MathDocument::kMaxMarkers;
  });
  MarkedHtml marked;
  marked.html.reserve(html.size());
  qsizetype from = 0;
  // The first two formulas, x and y, leave 0xE000 and 0xE001 in the HTML and x, y in sources. An
  // opening tag without a closing one, and formulas past the 6400th, stay in the text as they are.
  while (marked.sources.size() < MathDocument::kMaxMarkers) {
    const qsizetype open = html.indexOf(kTexOpen, from);
    if (open < 0) break;
    const qsizetype close = html.indexOf(kTexClose, open + kTexOpen.size());
    if (close < 0) break;
    marked.html += QStringView(html).mid(from, open - from);
    marked.html += QChar(char16_t(MathDocument::kMarkerBase + marked.sources.size()));
    marked.sources.append(html.mid(open + kTexOpen.size(), close - open - kTexOpen.size()));
    from = close + kTexClose.size();
  }
  marked.html += QStringView(html).mid(from);
  return marked;
}

std::vector<HtmlPart> splitAtTopLevelTables(const QString& html) {
  static const QRegularExpression tag(QStringLiteral(R"(<(/?)table\b[^>]*>)"),
                                      QRegularExpression::CaseInsensitiveOption);
  std::vector<HtmlPart> parts;
  auto add = [&parts](bool table, QString piece) {
    if (!piece.trimmed().isEmpty()) parts.push_back({table, std::move(piece)});
  };
  // Counts the tables open at this point: a table holding another goes 1, 2, 1, 0 and is cut out
  // once, at 0. A closing tag met at depth 0 is passed over and stays in the text.
  int depth = 0;
  qsizetype textStart = 0;
  qsizetype tableStart = 0;
  for (auto it = tag.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    const bool closing = !match.captured(1).isEmpty();
    if (!closing) {
      if (depth++ == 0) {
        add(false, html.mid(textStart, match.capturedStart() - textStart));
        tableStart = match.capturedStart();
      }
    } else if (depth > 0 && --depth == 0) {
      add(true, html.mid(tableStart, match.capturedEnd() - tableStart));
      textStart = match.capturedEnd();
    }
  }
  if (depth > 0)
    add(true, html.mid(tableStart));  // an unclosed table runs to the end
  else
    add(false, html.mid(textStart));
  return parts;
}

// Alpha is written on the scale of 0 to 255: half-transparent red gives rgba(255, 0, 0, 128).
QString cssColour(const QColor& colour) {
  if (colour.alpha() == 255) return colour.name(QColor::HexRgb);
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(colour.red())
      .arg(colour.green())
      .arg(colour.blue())
      .arg(colour.alpha());
}

std::optional<QUrl> MathHtmlView::pictureAddress(const QString& source, qint64 questionId) {
  const QString trimmed = source.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  const QUrl given(trimmed);
  if (!given.isValid()) return std::nullopt;
  const QUrl service(ServiceAddress::host() + QStringLiteral("/"));
  QUrl address;
  if (!given.scheme().isEmpty() || trimmed.startsWith(QLatin1Char('/'))) {
    address = service.resolved(given);
  } else {
    if (questionId == 0) return std::nullopt;
    // The slash at the folder's end matters: without it, resolving a.png would replace "classroom"
    // instead of landing inside it.
    address = service.resolved(QUrl(QStringLiteral("storage/classroom/"))).resolved(given);
  }
  // Both checks look at the resolved address, because a source that starts with two slashes passes
  // the test above yet names its own host.
  const QString scheme = address.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return std::nullopt;
  if (!ServiceAddress::isServiceUrl(address)) return std::nullopt;
  return address;
}

// Nothing is rendered here: render calls documentStyleSheet, which has no body until the subclass
// is being constructed.
MathHtmlView::MathHtmlView(QString text, qint64 questionId, QWidget* parent)
    : QWidget(parent), text_(boundedForDisplay(std::move(text))), questionId_(questionId) {
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  marked_ = markFormulas(formatMathText(text_));
  parts_ = splitAtTopLevelTables(marked_.html);
}

void MathHtmlView::finishDocument(MathDocument&) const {}

void MathHtmlView::linkTapped(const QString&) {}

void MathHtmlView::render() {
  rendered_ = true;
  // takeAt hands over the layout item but not its widget, so the two are disposed of separately.
  while (QLayoutItem* item = column_->takeAt(0)) {
    retire(item->widget());
    delete item;
  }
  const bool dark = kitIsDark(this);
  const QString styleSheet = documentStyleSheet(dark);
  const QColor defaultColour = palette().color(QPalette::WindowText);
  renderedDark_ = dark;
  ink_ = defaultColour;
  const qint64 questionId = questionId_;
  for (const HtmlPart& part : parts_) {
    auto* document = new MathDocument;
    // Font, style sheet and picture rule go in before the HTML: a default style sheet affects only
    // HTML set after it.
    document->setDefaultFont(font());
    document->setDefaultStyleSheet(styleSheet);
    document->setPictureResolver([questionId](const QString& source) { return pictureAddress(source, questionId); });
    document->setMathHtml(part.html, marked_.sources, defaultColour);
    finishDocument(*document);
    auto* view = new MathDocumentView(document);
    if (tappableLinks()) {
      view->setLinksEnabled(true);
      connect(view, &MathDocumentView::linkActivated, this, [this](const QString& address) { linkTapped(address); });
    }
    if (part.table) {
      view->setNaturalWidth(true);
      column_->addWidget(new MathTableScroll(view));
    } else {
      column_->addWidget(view);
    }
  }
  updateGeometry();
}

// The theme animates the palette over many frames: the views are rebuilt only when the look
// turns light or dark, and formulas in the default colour are recoloured once it settles.
void MathHtmlView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::PaletteChange || !rendered_) return;
  // Style sheet colours are fixed in a document when its HTML is loaded, so a new look needs new
  // documents.
  if (kitIsDark(this) != renderedDark_) return render();
  if (palette().color(QPalette::WindowText) == ink_) return;
  // Not shown yet (just placed in its page): nothing animates, take the colour at once.
  if (!testAttribute(Qt::WA_WState_Polished)) return recolour();
  if (!recolour_) {
    recolour_ = new QTimer(this);
    recolour_->setSingleShot(true);
    recolour_->setInterval(kRecolourDelayMs);
    connect(recolour_, &QTimer::timeout, this, &MathHtmlView::recolour);
  }
  // Starting a running timer begins its wait again: changes at 0, 16 and 32 ms lead to one
  // recolouring, at about 92 ms.
  recolour_->start();
}

void MathHtmlView::recolour() {
  ink_ = palette().color(QPalette::WindowText);
  for (MathDocumentView* view : documentViews()) view->document()->setDefaultColour(ink_);
}

QList<MathDocumentView*> MathHtmlView::documentViews() const {
  // The search is recursive because table views sit inside a scroll area, not directly under this
  // widget.
  return findChildren<MathDocumentView*>(QString(), Qt::FindChildrenRecursively);
}

QList<QScrollArea*> MathHtmlView::tableViews() const {
  // The tables are found by the object name MathTableScroll gives itself, so the two strings must
  // stay the same.
  return findChildren<QScrollArea*>(QStringLiteral("mathTable"), Qt::FindChildrenRecursively);
}

QString MathHtmlView::plainText() const {
  QStringList texts;
  for (const MathDocumentView* view : documentViews()) texts.append(view->document()->toPlainText());
  return texts.join(QLatin1Char('\n'));
}
