#pragma once

#include <QScrollArea>
#include <chrono>
#include <functional>

#include "features/test/presentation/widgets/academic_text/academic_blocks.h"

class AcademicTextDisplay;
class QTimer;

// Reveals a markdown text one character per `charDelay` through an AcademicTextDisplay, with a
// cursor bar under it while typing, and calls `onComplete` once when the whole text shows.
// Each frame reveals what the time since typing began allows, and only the lines it adds are
// parsed, so a long text costs little per frame.
class TypewriterAcademicTextDisplay : public QScrollArea {
  Q_OBJECT

 public:
  static constexpr int kFrameMs = 16;

  // A monotonic clock in milliseconds.
  using Clock = std::function<qint64()>;

  TypewriterAcademicTextDisplay(QString text, std::chrono::milliseconds charDelay, bool showCursor,
                                std::function<void()> onComplete, QWidget* parent = nullptr);

  // A new text does not restart typing: while typing, revealing goes on from the current index
  // through the new text; once done, nothing changes.
  void setText(QString text);
  QString text() const { return text_; }

  QString displayedText() const { return displayedText_; }
  // Characters (UTF-16 code units) revealed.
  qsizetype currentIndex() const { return currentIndex_; }
  bool isTyping() const { return isTyping_; }

  AcademicTextDisplay* display() const { return display_; }
  QWidget* cursorBar() const { return cursor_; }

  // Where typing reads the time (tests give a clock they move by hand).
  void setClock(Clock clock);
  // Reveals what the time since typing began allows; the frame timer calls it.
  void advance();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void startTyping();
  void reveal(qsizetype index);
  void complete();

  QString text_;
  std::chrono::milliseconds charDelay_;
  bool showCursor_;
  std::function<void()> onComplete_;

  QString displayedText_;
  qsizetype currentIndex_ = 0;
  bool isTyping_ = false;

  Clock clock_;
  qint64 startedAt_ = 0;
  QTimer* frames_ = nullptr;

  // The parse of the complete lines shown so far (committedText_ ends with a line feed).
  AcademicParser committed_;
  QString committedText_;

  AcademicTextDisplay* display_ = nullptr;
  QWidget* cursor_ = nullptr;
};
