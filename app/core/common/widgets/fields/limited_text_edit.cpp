#include "core/common/widgets/fields/limited_text_edit.h"

#include <QLabel>
#include <QMimeData>
#include <QTextCursor>

#include "core/common/widgets/furniture/long_text.h"

namespace {

// The first `length` code units of text, never ending inside a character (a surrogate pair, a
// flag, an emoji with its skin tone, a letter with its accents).
QString cutTo(const QString& text, qsizetype length) { return leftWhole(text, length); }

}  // namespace

LimitedTextEdit::LimitedTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
  connect(document(), &QTextDocument::contentsChange, this, [this](int from, int, int added) {
    addedFrom_ = from;
    addedCount_ = added;
  });
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    enforce();
    updateCounter();
  });
}

void LimitedTextEdit::setMaxLength(int characters) {
  maxLength_ = qMax(0, characters);
  enforce();
  updateCounter();
}

void LimitedTextEdit::setCounter(QLabel* counter) {
  counter_ = counter;
  if (counter_) counter_->setTextFormat(Qt::PlainText);
  updateCounter();
}

void LimitedTextEdit::setLimitedText(const QString& text) {
  setPlainText(maxLength_ > 0 ? cutTo(text, maxLength_) : text);
}

QString LimitedTextEdit::counterText(qsizetype length, int maxLength) {
  return QString::number(length) + QLatin1Char('/') + QString::number(maxLength);
}

QString LimitedTextEdit::limitMessage(int maxLength) {
  return QStringLiteral("No more room: %1 characters at most").arg(maxLength);
}

void LimitedTextEdit::sayRefusalsIn(QLabel* error, std::function<void()> restyle) {
  connect(this, &LimitedTextEdit::refusedChanged, error, [this, error, restyle = std::move(restyle)](bool refused) {
    const QString message = limitMessage(maxLength_);
    if (refused) error->setText(message);
    if (refused || error->text() == message) error->setVisible(refused);
    if (restyle) restyle();
  });
}

void LimitedTextEdit::setRefused(bool refused) {
  if (refused_ == refused) return;
  refused_ = refused;
  emit refusedChanged(refused);
}

bool LimitedTextEdit::canInsertFromMimeData(const QMimeData* source) const { return source && source->hasText(); }

void LimitedTextEdit::insertFromMimeData(const QMimeData* source) {
  if (!source || !source->hasText()) return;
  QString text = source->text();
  if (maxLength_ > 0) {
    const QTextCursor cursor = textCursor();
    const qsizetype kept = document()->characterCount() - 1 - (cursor.selectionEnd() - cursor.selectionStart());
    const qsizetype room = qMax<qsizetype>(0, maxLength_ - kept);
    if (text.size() > room) setRefused(true);
    text = cutTo(text, room);
  }
  if (!text.isEmpty() || textCursor().hasSelection()) insertPlainText(text);
}

void LimitedTextEdit::enforce() {
  if (maxLength_ <= 0 || enforcing_) return;
  const qsizetype length = document()->characterCount() - 1;
  if (length < maxLength_) setRefused(false);
  if (length <= maxLength_) return;
  enforcing_ = true;
  // What got past the limit (typed, set, dropped) is taken from the end of what the change added,
  // at the cursor, never from the text already there; a character goes out whole (a pair of
  // surrogates, a flag, a letter with its accents).
  const QString text = toPlainText();
  const qsizetype excess = length - maxLength_;
  qsizetype end = qBound<qsizetype>(0, qsizetype(addedFrom_) + addedCount_, length);
  // A limit lowered under a longer text: its end goes, as nothing was just added.
  const bool lowered = end - addedFrom_ < excess;
  if (lowered) end = length;
  qsizetype from = end - excess;
  if (from > 0 && text.at(from - 1).isHighSurrogate()) --from;
  const qsizetype whole = characterCutAt(text, from);
  if (lowered || whole >= addedFrom_) from = whole;
  QTextCursor cursor(document());
  cursor.setPosition(int(from));
  cursor.setPosition(int(end), QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  enforcing_ = false;
  setRefused(true);
}

void LimitedTextEdit::updateCounter() {
  if (!counter_) return;
  const qsizetype length = document()->characterCount() - 1;
  // Shown from four fifths of the limit on, so a short message keeps the composer as it is.
  const bool shown = maxLength_ > 0 && length >= maxLength_ - maxLength_ / 5;
  if (shown) counter_->setText(counterText(length, maxLength_));
  if (counter_->isHidden() == shown) counter_->setVisible(shown);
}
