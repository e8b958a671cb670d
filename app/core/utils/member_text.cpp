#include "core/utils/member_text.h"

#include <QRegularExpression>
#include <QTextDocument>

#include "core/common/widgets/furniture/long_text.h"
#include "core/utils/plain_phrases.h"

namespace {

// A tooltip up to this many characters shows on one line, as QToolTip shows it.
constexpr qsizetype kToolTipLine = 80;
// Past this many characters without a space, a tooltip's text may break.
constexpr qsizetype kToolTipRun = 40;

bool isDirectionControl(QChar c) {
  switch (c.direction()) {
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI: return true;
    default: return false;
  }
}

bool isRightToLeft(QChar c) {
  const QChar::Direction direction = c.direction();
  return direction == QChar::DirR || direction == QChar::DirAL || direction == QChar::DirAN;
}

}  // namespace

QString isolatedName(const QString& name) {
  const QString kept = cutShortText(name);
  QString shown;
  shown.reserve(kept.size() + 2);
  bool isolate = false;
  for (const QChar c : kept) {
    if (isDirectionControl(c)) {
      isolate = true;
      continue;
    }
    if (c.category() == QChar::Other_Control) {
      if (c.isSpace()) shown.append(QLatin1Char(' '));
      continue;
    }
    if (isRightToLeft(c)) isolate = true;
    shown.append(c);
  }
  if (!isolate) return shown;
  return QChar(0x2068) + shown + QChar(0x2069);
}

QString plainToolTip(const QString& text) {
  // A short text QToolTip would show as written anyway stays as it is.
  if (!Qt::mightBeRichText(text) && text.size() <= kToolTipLine) return text;
  if (text.size() <= kToolTipLine) return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
  // QToolTip wraps only rich text, and lays a plain one out on one line however long: a longer
  // text goes as an escaped paragraph, its runs without a space given places to break (a zero
  // width space), so that it wraps within the screen.
  QString breakable;
  breakable.reserve(text.size() + text.size() / kToolTipRun + 1);
  qsizetype run = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    run = c.isSpace() ? 0 : run + 1;
    if (run > kToolTipRun && !c.isLowSurrogate() && !c.isMark() && characterCutAt(text, i) == i) {
      breakable += QChar(0x200B);
      run = 1;
    }
    breakable += c;
  }
  return Qt::convertFromPlainText(breakable, Qt::WhiteSpaceNormal);
}

QString countedNoun(qint64 count, const QString& singular, const QString& plural) {
  return QString::number(count) + QLatin1Char(' ') + (count == 1 ? singular : plural);
}

QString listedNames(const QStringList& names) {
  QStringList kept;
  for (const QString& name : names) {
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty()) kept.append(trimmed);
  }
  return kept.join(QStringLiteral(", "));
}

QString singularForOne(const QString& text) {
  static const QRegularExpression one(QStringLiteral("(?<![0-9.])\\b1 (second|minute|hour|day|week|month|year)s\\b"),
                                      QRegularExpression::CaseInsensitiveOption);
  QString mended = text;
  mended.replace(one, QStringLiteral("1 \\1"));
  return mended;
}

QString shownNameOr(const QStringList& candidates) {
  for (const QString& candidate : candidates) {
    const QString shown = isolatedName(candidate).trimmed();
    QString bare = shown;
    bare.remove(QChar(0x2068)).remove(QChar(0x2069));
    if (!bare.trimmed().isEmpty()) return shown;
  }
  return QStringLiteral("--");
}
