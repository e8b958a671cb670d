#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <optional>
#include <vector>

class MathDocument;
class MathDocumentView;
class QScrollArea;
class QTimer;
class QVBoxLayout;

// Question HTML with each formula replaced by one marker character, and the formulas' sources.
struct MarkedHtml {
  QString html;
  QStringList sources;  // formula i stands as MathDocument::kMarkerBase + i
};

// Takes every <tex>…</tex> out of cleaned-up question HTML (see formatMathText), leaving a marker.
MarkedHtml markFormulas(const QString& html);

// A run of HTML that is either free text or one whole top-level table.
struct HtmlPart {
  bool table = false;
  QString html;
  bool operator==(const HtmlPart&) const = default;
};

// Cuts HTML at its top-level tables (nested tables stay inside theirs); parts holding only
// white space are dropped.
std::vector<HtmlPart> splitAtTopLevelTables(const QString& html);

// The column both maths-text views share: the text cleaned up by formatMathText, each top-level
// table in a sideways-scrolling view of its own and the text between them in plain views, every
// part a MathDocument with the subclass's style sheet. It rebuilds itself when the look turns
// light or dark; formulas in the default text colour follow that colour once it settles.
class MathHtmlView : public QWidget {
  Q_OBJECT

 public:
  QString text() const { return text_; }
  qint64 questionId() const { return questionId_; }

  // The documents in order, and the scroll views that hold the tables among them.
  QList<MathDocumentView*> documentViews() const;
  QList<QScrollArea*> tableViews() const;
  // The text of every part, parts separated by a line break.
  QString plainText() const;

  // Where a picture of the text may be loaded from: the service's host only. An absolute or
  // root-relative address must point at the service; a bare file name is a question's picture
  // in the service's "/storage/classroom/" folder and needs a question id (0: none). Anything
  // else is left out.
  static std::optional<QUrl> pictureAddress(const QString& source, qint64 questionId);

 protected:
  MathHtmlView(QString text, qint64 questionId, QWidget* parent);

  // The per-tag style sheet for the light or dark look.
  virtual QString documentStyleSheet(bool dark) const = 0;
  // A last touch to each document once its HTML and formulas are in.
  virtual void finishDocument(MathDocument& document) const;
  // Whether link taps reach linkTapped.
  virtual bool tappableLinks() const { return false; }
  virtual void linkTapped(const QString& address);

  // Builds the parts; subclasses call it once their style is set.
  void render();
  // The time the default text colour must stay put before formulas take it: the theme's
  // palette animation changes it every frame.
  static constexpr int kRecolourDelayMs = 60;
  void changeEvent(QEvent* event) override;

 private:
  void recolour();

  QString text_;
  qint64 questionId_;
  MarkedHtml marked_;
  std::vector<HtmlPart> parts_;
  QVBoxLayout* column_ = nullptr;
  bool rendered_ = false;
  bool renderedDark_ = false;
  QColor ink_;  // the default text colour the formulas were typeset in
  QTimer* recolour_ = nullptr;
};

// "#rrggbb", or "rgba(r, g, b, a)" for a colour that is not opaque: colours in style sheets.
QString cssColour(const QColor& colour);
