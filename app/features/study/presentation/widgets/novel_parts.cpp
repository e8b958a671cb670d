/*
 * Sizes a rich-text view to its own content so that the page around it can do the scrolling, and
 * makes the gradient heading for it. New content, a loaded picture and a change of width all lead
 * to fit(), which sets the height again.
 */
#include "features/study/presentation/widgets/novel_parts.h"

#include <QResizeEvent>
#include <QTextBlock>
#include <QTextDocument>

#include "core/common/widgets/furniture/gradient_text.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/text_styles.h"

namespace {
// Walks the text fragments block by block and stops at the first anchor; a document without text
// gives false.
bool hasLinks(const QTextDocument* document) {
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
      if (fragment.fragment().charFormat().isAnchor()) return true;
  return false;
}
}  // namespace

FittedHtml::FittedHtml(std::optional<QString> html, QWidget* parent) : HtmlData(std::move(html), parent) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  setStyleSheet(QStringLiteral("QTextBrowser { border: none; padding: 0px; background: transparent; }"));
  connect(this, &HtmlData::pictureLoaded, this, [this] { fit(); });
  fit();
}

void FittedHtml::setContent(const std::optional<QString>& html) {
  // A present but empty string counts as missing, and both show the dashes.
  if (html && !html->isEmpty())
    setHtml(*html);
  else
    setPlainText(QStringLiteral("--"));
  fit();
}

void FittedHtml::resizeEvent(QResizeEvent* event) {
  HtmlData::resizeEvent(event);
  // fit() sets the height and so causes a resize of its own; answering only to the width keeps
  // that from running it again.
  if (event->size().width() != event->oldSize().width()) fit();
}

void FittedHtml::fit() {
  // Laid out whole, with nothing to scroll: Tab stops here only for its links, which it marks.
  setFocusPolicy(hasLinks(document()) ? Qt::StrongFocus : Qt::NoFocus);
  // The wrap width has to be set before the height is read, as the height follows from it. The
  // widget's own width stands in while the viewport has none.
  document()->setTextWidth(viewport()->width() > 0 ? viewport()->width() : width());
  // The cast drops the fraction and the 4 spare pixels make up for it: a height of 210.6 becomes
  // 210 + 4 = 214.
  setFixedHeight(static_cast<int>(document()->size().height()) + 4);
}

QWidget* summaryHeading(QWidget* context) {
  auto* heading = new GradientText(QStringLiteral("Summary"), textBoldLg(context), kitOrangeToBlue(context), context);
  heading->setObjectName(QStringLiteral("summaryHeading"));
  return heading;
}
