#include "core/utils/member_text.h"

#include <QTextDocument>

namespace {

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
  QString shown;
  shown.reserve(name.size() + 2);
  bool isolate = false;
  for (const QChar c : name) {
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
  // A text QToolTip would show as written anyway stays as it is.
  if (!Qt::mightBeRichText(text)) return text;
  return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}
