#include "features/test/presentation/widgets/math_text/math_text_link.h"

#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/snack_bar.h"
#include "core/utils/app_links.h"
#include "features/test/presentation/widgets/math_text/math_document.h"

namespace {

constexpr qreal kListPadding = 12;

QCoro::Task<> launch(QPointer<MathTextLink> view, QString address) {
  QString link = address;
  const bool opened = co_await openLink(std::move(link));
  if (!view) co_return;
  if (opened) {
    emit view->linkOpened(address);
  } else {
    QString message = QStringLiteral("Could not launch ") + address;
    showSnackBar(view, message);
  }
}

}  // namespace

MathTextLink::MathTextLink(QString text, QWidget* parent) : MathHtmlView(std::move(text), 0, parent) {
  setObjectName(QStringLiteral("MathTextLink"));
  render();
}

// Paragraphs keep their white space but still wrap ("pre" would run lines past the view).
// Rows cannot carry borders in the text renderer, so each row's border is drawn on its cells.
QString MathTextLink::documentStyleSheet(bool dark) const {
  const ThemeData& theme = kitThemeOfLook(dark);
  return QStringLiteral(
             "h1 { font-size: 18px; color: %1; }"
             "a { font-size: 14px; text-decoration: none; }"
             "li { margin-top: 10px; margin-bottom: 10px; }"
             "p { font-size: 14px; font-weight: 600; white-space: pre-wrap; color: %2; }"
             "table { background-color: %3; border: 2px solid %4; border-style: solid; }"
             "th { padding: 3px; background-color: %6; border: 2px solid %5; }"
             "td { padding: 3px; vertical-align: top; text-align: left; border: 2px solid %5; }")
      .arg(cssColour(theme.onSurface()), cssColour(theme.roles.mathText), cssColour(theme.roles.tableStripe),
           cssColour(theme.roles.tableBorder), cssColour(theme.surface()), cssColour(theme.roles.neutralGrey));
}

// The text renderer has no triangle list marker: list items become plain blocks that start
// with one, indented by the list's left padding per level.
void MathTextLink::finishDocument(MathDocument& document) const {
  std::vector<QTextBlock> items;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    if (block.textList()) items.push_back(block);
  for (const QTextBlock& block : items) {
    QTextList* list = block.textList();
    const int level = std::max(1, list->format().indent());
    list->remove(block);
    QTextCursor cursor(block);
    QTextBlockFormat format = block.blockFormat();
    format.setIndent(0);
    format.setLeftMargin(kListPadding * level);
    cursor.setBlockFormat(format);
    cursor.insertText(kListMarker, cursor.charFormat());
  }
}

void MathTextLink::linkTapped(const QString& address) { launch(QPointer<MathTextLink>(this), address); }
