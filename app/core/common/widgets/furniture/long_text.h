#pragma once

// A member's text may run to the service's record bound (256 KB); laid out whole in a label it
// holds the window for seconds. Such a text is shown cut, with a "Read more" control that opens
// the whole of it in a view that lays out only the lines in sight.

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Texts up to this many characters (as shown, markup not counted) show whole, as always.
inline constexpr qsizetype kLongTextCut = 1000;

// The part of a text shown in place.
struct TextCut {
  QString shown;  // the whole text, or its start followed by "…"
  bool cut = false;
};

// A span of a plain text that a cut never splits (a link).
struct WholeSpan {
  qsizetype start = 0;
  qsizetype length = 0;
};

// The last place at or before `at` where `text` can be cut without splitting a character as a
// reader sees it: a grapheme-cluster boundary, so that a flag (two regional indicators), a joined
// family, an emoji with its skin tone or a letter with its accents goes whole or not at all. 0
// when the text's first character runs past `at`.
qsizetype characterCutAt(const QString& text, qsizetype at);
// The text's first `length` code units, or fewer so as to end on a whole character
// (characterCutAt); the text itself when it is not longer.
QString leftWhole(const QString& text, qsizetype length);

// Where a plain text longer than `limit` is cut: on the last space at or before `limit` (in
// its second half), else at `limit`; never inside a character (characterCutAt), nor inside one
// of `whole` (a cut that falls inside one moves before it, or after it when it begins the text
// and ends within twice the limit). The text itself when it is not longer.
qsizetype longTextCutAt(const QString& text, qsizetype limit = kLongTextCut, const QList<WholeSpan>& whole = {});
TextCut cutLongText(const QString& text, qsizetype limit = kLongTextCut, const QList<WholeSpan>& whole = {});
// The text's first `at` characters, spaces at their end dropped, followed by "…".
QString textCutAt(const QString& text, qsizetype at);

// Names and titles (a member's name, a group's title, an event's or a news item's title) show on a
// line or a few, elided, and whole in a tooltip. Up to this many characters (as many as a tooltip
// shows at ease) they show as always; past it, no label, elision or tooltip is given more.
inline constexpr qsizetype kShortTextCut = 1000;

// A name or title from another member or the service as it may reach a label, an elision or a
// tooltip: the text itself up to `limit` characters, else cut as cutLongText cuts, with "…". An
// elision or a label would otherwise measure the whole of a text as long as a record.
QString cutShortText(const QString& text, qsizetype limit = kShortTextCut);

// HTML cut after about `limit` shown characters: on a space outside any tag, entity or link, so
// every tag, entity, link and character shown stays whole; elements left open are closed by the
// parser. A "<" that opens no tag (see below) is a character of the text: it counts as one, and
// `shown` holds it as "&lt;", so that the view shows it rather than reading the rest as a tag.
TextCut cutLongHtml(const QString& html, qsizetype limit = kLongTextCut);

// Whether the "<" at `at` opens a tag, as a browser reads it: followed by a letter, "/", "!" or
// "?", with a ">" somewhere after it. Any other one ("2 < 3", "<3", a "<" with no ">" after it) is
// a character of the text. `lastClose`: the text's last ">" (html.lastIndexOf('>')).
bool opensTag(const QString& html, qsizetype at, qsizetype lastClose);

// HTML as the plain text it shows, in one pass: tags dropped (line breaks for the ones that end
// a line or block), script and style left out, entities decoded, runs of white space as one; a
// "<" that opens no tag is kept as written.
QString htmlAsPlainText(const QString& html);

// The "Read more" control under a cut text. Activating it (click, or Enter or Space while it has
// the focus; Space as on any button, Enter or Return as on a link) hides the cut view and the control and shows the
// whole text in a read-only plain text view of bounded height that scrolls; the view gets the focus.
class ReadMore : public QWidget {
  Q_OBJECT

 public:
  // fullText: the whole text as plain text; cutView: the widget that shows the cut text.
  ReadMore(QString fullText, QWidget* cutView, QWidget* parent = nullptr);
  // The whole text made only when it is opened (or asked for), for one that costs to make.
  ReadMore(std::function<QString()> makeFullText, QWidget* cutView, QWidget* parent = nullptr);

  // The colours of the control and of the opened text, for a place with its own ink.
  void setColours(QColor link, QColor ink);
  // The opened view's height, for a place with less room than most.
  void setOpenHeight(int height);
  QPushButton* button() const { return button_; }
  // Null until the text is opened.
  QPlainTextEdit* fullView() const { return full_; }
  bool isOpen() const { return full_ != nullptr; }
  QWidget* cutView() const { return cutView_; }
  const QString& fullText() const;
  void open();

  // The whole text as the opened view holds it: paragraphs longer than a few lines split on a
  // space, so that each block the view lays out stays small.
  static QString inBlocks(const QString& text);

 signals:
  void opened();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void restyle();

  mutable std::function<QString()> makeFullText_;
  mutable QString fullText_;
  QWidget* cutView_;
  QPushButton* button_;
  QPlainTextEdit* full_ = nullptr;
  QColor link_;
  QColor ink_;
  int openHeight_;
};

// Shows `text` in the plain-text `label`, cut when long; a cut text gets a ReadMore right after
// the label in the box layout that holds it. One placed by an earlier call goes. Returns the
// ReadMore, or null when the text shows whole. The same text again keeps what is shown.
ReadMore* setLongPlainText(QLabel* label, const QString& text, qsizetype limit = kLongTextCut);
