#include "features/study/presentation/widgets/novel_parts.h"

#include <QResizeEvent>

#include "core/common/widgets/furniture/gradient_text.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/text_styles.h"

FittedHtml::FittedHtml(std::optional<QString> html, QWidget* parent) : HtmlData(std::move(html), parent) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  setStyleSheet(QStringLiteral("QTextBrowser { border: none; padding: 0px; background: transparent; }"));
  connect(this, &HtmlData::pictureLoaded, this, [this] { fit(); });
  fit();
}

void FittedHtml::setContent(const std::optional<QString>& html) {
  if (html && !html->isEmpty())
    setHtml(*html);
  else
    setPlainText(QStringLiteral("--"));
  fit();
}

void FittedHtml::resizeEvent(QResizeEvent* event) {
  HtmlData::resizeEvent(event);
  if (event->size().width() != event->oldSize().width()) fit();
}

void FittedHtml::fit() {
  document()->setTextWidth(viewport()->width() > 0 ? viewport()->width() : width());
  setFixedHeight(static_cast<int>(document()->size().height()) + 4);
}

QWidget* summaryHeading(QWidget* context) {
  auto* heading = new GradientText(QStringLiteral("Summary"), textBoldLg(context), kitOrangeToBlue(context), context);
  heading->setObjectName(QStringLiteral("summaryHeading"));
  return heading;
}
