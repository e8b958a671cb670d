#pragma once

// Texts that other members or the service could send, planted in a view's fields to check that
// the view shows them as written: markup that would read a device without end, a picture on
// this computer, and a link. shownText and shownToolTip say what a label or tooltip shows.

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QUrl>

#include "support/temp_dir.h"

namespace planted {

// A document that loads nothing, for reading what markup would show without loading it.
class InertDocument : public QTextDocument {
 protected:
  QVariant loadResource(int, const QUrl&) override { return QVariant(); }
};

// The plain text a label or tooltip shows for `text` under `format`, as Qt decides it.
inline QString shown(const QString& text, Qt::TextFormat format) {
  const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
  if (!rich) return text;
  InertDocument document;
  document.setHtml(text);
  return document.toPlainText();
}

inline QString shownText(const QLabel* label) { return shown(label->text(), label->textFormat()); }
// QToolTip takes anything that looks like markup as rich text.
inline QString shownToolTip(const QString& tip) { return shown(tip, Qt::AutoText); }
// The text a tooltip shows as a reader reads it: a long one is a paragraph whose long runs
// without a space have places to break (zero width spaces).
inline QString readToolTip(const QString& tip) { return shownToolTip(tip).remove(QChar(0x200B)); }

// Whether a label that may wrap its text over lines or cut it with an ellipsis shows `text`:
// its lines joined are the text, or a beginning of it before the ellipsis.
inline bool readsAs(QString shown, const QString& text) {
  shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
  const QString whole = QString(text).simplified();
  if (shown.endsWith(QChar(0x2026))) return whole.startsWith(shown.chopped(1).simplified());
  return shown.simplified() == whole;
}

// The planted texts; the local picture is a real file in a temporary folder.
class PlantedTexts {
 public:
  PlantedTexts() {
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(QColor(200, 20, 20));
    image.save(picture_);
  }
  QString localPicture() const { return picture_; }
  QStringList all() const {
    return {QStringLiteral("<img src=/dev/zero>"), QStringLiteral("<img src=\"%1\">").arg(picture_),
            QStringLiteral("<a href=\"https://elsewhere.example/x\">Open me</a>")};
  }

 private:
  TestDir dir_;
  QString picture_ = dir_.filePath(QStringLiteral("real.png"));
};

}  // namespace planted
