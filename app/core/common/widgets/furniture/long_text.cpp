#include "core/common/widgets/furniture/long_text.h"

#include <QBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>
#include <algorithm>

#include "core/common/widgets/furniture/kit_theme.h"

namespace {

const QString kEllipsis = QStringLiteral("…");
// The opened view's height: a few dozen lines, whatever the text's length.
constexpr int kOpenHeight = 360;
// The opened view's blocks: a few dozen lines of a narrow column each, quick to lay out.
constexpr qsizetype kBlock = 2000;
// Code units past a block's forced end at which a run breaks even inside a character: longer than
// any character a reader knows (a joined family with skin tones takes 19), so only a letter
// buried under marks by the hundred is ever split.
constexpr qsizetype kLongestCharacter = 32;

bool isSpace(QChar c) { return c.isSpace(); }

// Back from `at` to a place that splits no surrogate pair.
qsizetype onCodePoint(const QString& text, qsizetype at) {
  if (at > 0 && at < text.size() && text[at].isLowSurrogate() && text[at - 1].isHighSurrogate()) --at;
  return at;
}

// Back from `at` to the end of a whole character; where the text's first character alone runs
// past `at`, between its code points, since a cut has to come somewhere.
qsizetype onCharacter(const QString& text, qsizetype at) {
  const qsizetype whole = characterCutAt(text, at);
  return whole > 0 ? whole : onCodePoint(text, at);
}

// Whether a character ends at `at`, in a run from `from` that starts with a character.
bool characterEndsAt(const QString& text, qsizetype from, qsizetype at) {
  // What comes before `at` and the one code point after it decide; the rest need not be read.
  const qsizetype end = std::min(text.size(), at + 2);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + from, end - from);
  finder.setPosition(at - from);
  return finder.isAtBoundary();
}

// Back from `at` (within `from`..`at`) to the start of a run of spaces that ends there, or -1.
qsizetype lastSpace(const QString& text, qsizetype from, qsizetype at) {
  for (qsizetype i = std::min(at, text.size() - 1); i >= from; --i)
    if (isSpace(text[i])) return i;
  return -1;
}

// The box layout, at any depth under `layout`, that holds `widget` itself.
QBoxLayout* boxHolding(QLayout* layout, QWidget* widget) {
  if (!layout) return nullptr;
  auto* box = qobject_cast<QBoxLayout*>(layout);
  if (box && box->indexOf(widget) >= 0) return box;
  for (int i = 0; i < layout->count(); ++i)
    if (QBoxLayout* found = boxHolding(layout->itemAt(i)->layout(), widget)) return found;
  return nullptr;
}

}  // namespace

qsizetype characterCutAt(const QString& text, qsizetype at) {
  at = std::clamp<qsizetype>(at, 0, text.size());
  if (at == 0 || at == text.size()) return at;
  const qsizetype end = std::min(text.size(), at + 2);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData(), end);
  finder.setPosition(at);
  if (finder.isAtBoundary()) return at;
  return std::max<qsizetype>(0, finder.toPreviousBoundary());
}

QString leftWhole(const QString& text, qsizetype length) {
  if (text.size() <= length) return text;
  return text.left(characterCutAt(text, length));
}

QString textCutAt(const QString& text, qsizetype at) {
  QString shown = text.left(at);
  while (!shown.isEmpty() && isSpace(shown.back())) shown.chop(1);
  return shown + kEllipsis;
}

qsizetype longTextCutAt(const QString& text, qsizetype limit, const QList<WholeSpan>& whole) {
  if (text.size() <= limit) return text.size();
  qsizetype at = lastSpace(text, limit / 2, limit);
  at = at < 0 ? limit : at;
  for (const WholeSpan& span : whole) {
    if (span.start >= at || span.start + span.length <= at) continue;
    if (span.start > 0)
      at = span.start;
    else if (span.length <= 2 * limit)
      at = span.length;
    break;
  }
  return onCharacter(text, at);
}

TextCut cutLongText(const QString& text, qsizetype limit, const QList<WholeSpan>& whole) {
  const qsizetype at = longTextCutAt(text, limit, whole);
  if (at >= text.size()) return {text, false};
  return {textCutAt(text, at), true};
}

QString cutShortText(const QString& text, qsizetype limit) { return cutLongText(text, limit).shown; }

bool opensTag(const QString& html, qsizetype at, qsizetype lastClose) {
  if (at + 1 >= html.size() || lastClose <= at) return false;
  const char16_t next = html[at + 1].unicode();
  return (next >= u'a' && next <= u'z') || (next >= u'A' && next <= u'Z') || next == u'/' || next == u'!' ||
         next == u'?';
}

namespace {

// The HTML with every "<" that opens no tag written as "&lt;": the view's parser would take one as
// the start of a tag and swallow the text after it ("I scored < 50" read as "I scored ").
QString strayBracketsAsText(const QString& html) {
  if (!html.contains(QLatin1Char('<'))) return html;
  const qsizetype lastClose = html.lastIndexOf(QLatin1Char('>'));
  QString out;
  bool changed = false;
  for (qsizetype i = 0; i < html.size(); ++i) {
    const bool stray = html[i] == QLatin1Char('<') && !opensTag(html, i, lastClose);
    if (stray && !changed) {
      out = html.left(i);
      out.reserve(html.size() + 16);
      changed = true;
    }
    if (stray)
      out += QStringLiteral("&lt;");
    else if (changed)
      out += html[i];
  }
  return changed ? out : html;
}

// Back from `at` (a place outside tags and entities) to the end of a whole character, unless that
// would step into the markup before it.
qsizetype onHtmlCharacter(const QString& html, qsizetype at) {
  const qsizetype whole = characterCutAt(html, at);
  if (whole <= 0) return at;
  for (qsizetype i = whole; i < at; ++i)
    if (html[i] == QLatin1Char('>') || html[i] == QLatin1Char(';')) return at;
  return whole;
}

}  // namespace

TextCut cutLongHtml(const QString& given, qsizetype limit) {
  const QString html = strayBracketsAsText(given);
  // A tag or attribute may be long as well: past this much markup the cut comes anyway.
  const qsizetype rawBound = 8 * limit;
  qsizetype shown = 0;
  qsizetype lastBreak = -1;  // a space outside tags, entities and links
  qsizetype lastSafe = 0;    // any place outside tags and entities
  qsizetype linkStart = -1;  // where the open link's tag began
  qsizetype i = 0;
  const qsizetype n = html.size();
  while (i < n) {
    if (shown > limit || i > rawBound) break;
    const QChar c = html[i];
    if (c == QLatin1Char('<')) {
      const qsizetype end = html.indexOf(QLatin1Char('>'), i);
      if (end < 0) break;
      const QStringView tag = QStringView(html).mid(i + 1, end - i - 1).trimmed();
      if (linkStart < 0) lastSafe = i;
      if (tag.startsWith(QLatin1Char('a'), Qt::CaseInsensitive) && (tag.size() == 1 || tag[1].isSpace()))
        linkStart = i;
      else if (tag.startsWith(QLatin1String("/a"), Qt::CaseInsensitive) && (tag.size() == 2 || !tag[2].isLetter()))
        linkStart = -1;
      i = end + 1;
      if (linkStart < 0) lastSafe = i;
      continue;
    }
    if (c == QLatin1Char('&')) {
      const qsizetype end = html.indexOf(QLatin1Char(';'), i);
      if (end > i && end - i <= 10) {
        ++shown;
        i = end + 1;
        if (linkStart < 0) lastSafe = i;
        continue;
      }
    }
    if (linkStart < 0 && isSpace(c)) lastBreak = i;
    ++shown;
    ++i;
    if (linkStart < 0 && !(c.isHighSurrogate())) lastSafe = i;
  }
  if (i >= n) return {html, false};
  qsizetype at = lastBreak >= lastSafe / 2 && lastBreak > 0 ? lastBreak : lastSafe;
  if (at <= 0) at = linkStart > 0 ? linkStart : lastSafe;
  return {textCutAt(html, onHtmlCharacter(html, at)), true};
}

QString htmlAsPlainText(const QString& html) {
  static const QHash<QString, QChar> kNamed = {
      {QStringLiteral("amp"), QLatin1Char('&')},   {QStringLiteral("lt"), QLatin1Char('<')},
      {QStringLiteral("gt"), QLatin1Char('>')},    {QStringLiteral("quot"), QLatin1Char('"')},
      {QStringLiteral("apos"), QLatin1Char('\'')}, {QStringLiteral("nbsp"), QChar(0x00A0)},
  };
  static const QStringList kLineEnds = {
      QStringLiteral("br"),  QStringLiteral("/p"),  QStringLiteral("/div"), QStringLiteral("/li"),
      QStringLiteral("/tr"), QStringLiteral("/h1"), QStringLiteral("/h2"),  QStringLiteral("/h3"),
      QStringLiteral("/h4"), QStringLiteral("/h5"), QStringLiteral("/h6"),  QStringLiteral("/blockquote"),
  };
  QString out;
  out.reserve(html.size());
  bool pendingSpace = false;
  auto put = [&](QChar c) {
    if (c == QLatin1Char('\n')) {
      while (!out.isEmpty() && out.back() == QLatin1Char(' ')) out.chop(1);
      out += c;
      pendingSpace = false;
      return;
    }
    if (pendingSpace && !out.isEmpty() && out.back() != QLatin1Char('\n')) out += QLatin1Char(' ');
    pendingSpace = false;
    out += c;
  };
  const qsizetype n = html.size();
  const qsizetype lastClose = html.lastIndexOf(QLatin1Char('>'));
  qsizetype i = 0;
  while (i < n) {
    const QChar c = html[i];
    if (c == QLatin1Char('<') && opensTag(html, i, lastClose)) {
      const qsizetype end = html.indexOf(QLatin1Char('>'), i);
      QStringView tag = QStringView(html).mid(i + 1, end - i - 1).trimmed();
      qsizetype nameEnd = 0;
      while (nameEnd < tag.size() && (tag[nameEnd].isLetterOrNumber() || tag[nameEnd] == QLatin1Char('/'))) ++nameEnd;
      const QString name = tag.left(nameEnd).toString().toLower();
      i = end + 1;
      if (name == QLatin1String("script") || name == QLatin1String("style")) {
        const qsizetype close = html.indexOf(QStringLiteral("</") + name, i, Qt::CaseInsensitive);
        i = close < 0 ? n : close;
        continue;
      }
      if (kLineEnds.contains(name)) put(QLatin1Char('\n'));
      continue;
    }
    if (c == QLatin1Char('&')) {
      const qsizetype end = html.indexOf(QLatin1Char(';'), i);
      if (end > i + 1 && end - i <= 10) {
        const QStringView entity = QStringView(html).mid(i + 1, end - i - 1);
        char32_t code = 0;
        if (entity.startsWith(QLatin1Char('#'))) {
          bool ok = false;
          const bool hex = entity.size() > 1 && (entity[1] == QLatin1Char('x') || entity[1] == QLatin1Char('X'));
          code = hex ? entity.mid(2).toUInt(&ok, 16) : entity.mid(1).toUInt(&ok, 10);
          if (!ok || code == 0 || code > 0x10FFFF) code = 0;
        } else if (const auto found = kNamed.constFind(entity.toString()); found != kNamed.cend()) {
          code = found->unicode();
        }
        if (code != 0) {
          for (QChar part : QString::fromUcs4(&code, 1)) put(part);
          i = end + 1;
          continue;
        }
      }
    }
    if (isSpace(c)) {
      pendingSpace = true;
    } else {
      put(c);
    }
    ++i;
  }
  return out.trimmed();
}

ReadMore::ReadMore(QString fullText, QWidget* cutView, QWidget* parent)
    : ReadMore(std::function<QString()>(), cutView, parent) {
  fullText_ = std::move(fullText);
}

ReadMore::ReadMore(std::function<QString()> makeFullText, QWidget* cutView, QWidget* parent)
    : QWidget(parent), makeFullText_(std::move(makeFullText)), cutView_(cutView), openHeight_(kOpenHeight) {
  setObjectName(QStringLiteral("readMore"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  button_ = new QPushButton(QStringLiteral("Read more"), this);
  button_->setObjectName(QStringLiteral("readMoreButton"));
  button_->setFlat(true);
  button_->setCursor(Qt::PointingHandCursor);
  button_->setFocusPolicy(Qt::StrongFocus);
  QFont font = button_->font();
  font.setWeight(QFont::DemiBold);
  button_->setFont(font);
  connect(button_, &QPushButton::clicked, this, &ReadMore::open);
  button_->installEventFilter(this);
  column->addWidget(button_, 0, Qt::AlignLeft);
  kitFollowLook(this, [this] { restyle(); });
}

const QString& ReadMore::fullText() const {
  if (makeFullText_) {
    fullText_ = makeFullText_();
    makeFullText_ = nullptr;
  }
  return fullText_;
}

bool ReadMore::eventFilter(QObject* watched, QEvent* event) {
  // A push button outside a dialog takes only Space; the control reads as a link, which Enter follows.
  if (watched == button_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      open();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ReadMore::setOpenHeight(int height) {
  openHeight_ = height;
  if (full_) full_->setFixedHeight(height);
}

void ReadMore::setColours(QColor link, QColor ink) {
  link_ = link;
  ink_ = ink;
  restyle();
}

void ReadMore::restyle() {
  const ThemeData& theme = kitTheme(this);
  // The brand colour, made readable on whichever of the look's cards and surfaces the place is.
  QColor link = link_;
  if (!link.isValid()) {
    link = theme.brand();
    for (const QColor& ground : {theme.cardColor, theme.surface(), theme.pageBackground})
      link = kitReadableOn(link, ground);
  }
  // The opened text in the ink the cut one had.
  const QColor ink =
      ink_.isValid() ? ink_ : (cutView_ ? cutView_->palette().color(cutView_->foregroundRole()) : theme.textColor);
  const QString buttonSheet =
      QStringLiteral(
          "QPushButton#readMoreButton { color: %1; border: none; padding: 4px 0; text-align: left; "
          "background: transparent; } QPushButton#readMoreButton:focus { text-decoration: underline; }")
          .arg(kitCss(link));
  if (button_->styleSheet() != buttonSheet) button_->setStyleSheet(buttonSheet);
  if (full_) {
    const QString viewSheet =
        QStringLiteral(
            "QPlainTextEdit#readMoreText { color: %1; background: transparent; border: none; padding: 0px; }")
            .arg(kitCss(ink));
    if (full_->styleSheet() != viewSheet) full_->setStyleSheet(viewSheet);
  }
}

QString ReadMore::inBlocks(const QString& text) {
  QString out;
  out.reserve(text.size() + text.size() / kBlock + 1);
  qsizetype lineStart = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('\n')) {
      out += c;
      lineStart = i + 1;
      continue;
    }
    // A paragraph past the block's length breaks at its next space.
    if (i - lineStart >= kBlock && isSpace(c)) {
      out += QLatin1Char('\n');
      lineStart = i + 1;
      continue;
    }
    // One without spaces breaks anyway, between characters.
    const qsizetype run = i - lineStart;
    if (run >= 4 * kBlock && !c.isLowSurrogate() &&
        (run >= 4 * kBlock + kLongestCharacter || characterEndsAt(text, lineStart, i))) {
      out += QLatin1Char('\n');
      lineStart = i;
    }
    out += c;
  }
  return out;
}

void ReadMore::open() {
  if (full_) return;
  full_ = new QPlainTextEdit(this);
  full_->setObjectName(QStringLiteral("readMoreText"));
  full_->setReadOnly(true);
  full_->setFrameShape(QFrame::NoFrame);
  full_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  full_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  full_->viewport()->setAutoFillBackground(false);
  full_->setFont(cutView_ ? cutView_->font() : font());
  // The plain text view lays out only the blocks in sight; the blocks are kept small.
  full_->setPlainText(inBlocks(fullText()));
  // Its lines start where the cut text's did.
  full_->document()->setDocumentMargin(0);
  full_->setFixedHeight(openHeight_);
  // As wide as the cut text was: a bubble sized by its text keeps its width.
  if (cutView_) full_->setMinimumWidth(std::min(cutView_->width(), 520));
  full_->setAccessibleName(QStringLiteral("Whole text"));
  layout()->addWidget(full_);
  restyle();
  // The view takes the keyboard before the button and the cut text go: a control hidden with the
  // keyboard hands it on along the window, and a list then scrolls to whatever took it, leaving
  // the opened text out of sight.
  full_->show();
  const bool hadFocus = button_->hasFocus();
  full_->setFocus(hadFocus ? Qt::TabFocusReason : Qt::OtherFocusReason);
  if (cutView_) cutView_->hide();
  button_->hide();
  emit opened();
}

ReadMore* setLongPlainText(QLabel* label, const QString& text, qsizetype limit) {
  QWidget* holder = label->parentWidget();
  if (holder) {
    for (ReadMore* earlier : holder->findChildren<ReadMore*>(Qt::FindDirectChildrenOnly))
      if (earlier->cutView() == label && earlier->fullText() == text) return earlier;
    for (ReadMore* earlier : holder->findChildren<ReadMore*>(Qt::FindDirectChildrenOnly))
      if (earlier->cutView() == label) {
        if (earlier->isOpen()) label->show();
        delete earlier;
      }
  }
  const TextCut cut = cutLongText(text, limit);
  label->setText(cut.shown);
  if (!cut.cut || !holder) return nullptr;
  auto* more = new ReadMore(text, label, holder);
  if (QBoxLayout* box = boxHolding(holder->layout(), label)) box->insertWidget(box->indexOf(label) + 1, more);
  return more;
}
