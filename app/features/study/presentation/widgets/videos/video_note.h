#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGlobal>

class Navigation;
class MathText;
class QPushButton;

// The longest start of a lesson note that stops outside every tag, character entity and
// formula, at most `limit` characters (the whole note when it is shorter). The HTML reader
// closes the elements left open.
QString noteExcerpt(const QString& content, int limit = 1500);

// The start of a video's lesson note, with maths, fading out above "View Full Lesson Note",
// which opens the whole note; "No content available" for a lesson without one.
class VideoNote : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kExcerptLength = 1500;

  // `router`: the one to open the note on (a side sheet sits outside the pages); none, the page's.
  VideoNote(QString content, qint64 topicId, QString topicTitle, QWidget* parent = nullptr,
            Navigation* router = nullptr);

  // The text shown, as given to the maths view; empty without a note.
  QString shownText() const { return shown_; }
  MathText* text() const { return text_; }
  QPushButton* fullNoteButton() const { return button_; }

 private:
  qint64 topicId_;
  QString topicTitle_;
  QPointer<Navigation> router_;
  QString shown_;
  MathText* text_ = nullptr;
  QPushButton* button_ = nullptr;
};
