#include "features/test/presentation/widgets/academic_text/typewriter_academic_text_display.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "features/test/presentation/widgets/academic_text/academic_text_display.h"
#include "features/test/presentation/widgets/math_text/shown_text.h"

namespace {

qint64 monotonicMs() {
  static QElapsedTimer timer = [] {
    QElapsedTimer started;
    started.start();
    return started;
  }();
  return timer.elapsed();
}

// The 2 x 20 bar in the primary colour under the text while it is being typed.
class CursorBar : public QWidget {
 public:
  CursorBar() {
    setObjectName(QStringLiteral("typewriterCursor"));
    setFixedSize(2, 20);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), kitTheme(this).primary()); }
};

}  // namespace

TypewriterAcademicTextDisplay::TypewriterAcademicTextDisplay(QString text, std::chrono::milliseconds charDelay,
                                                             bool showCursor, std::function<void()> onComplete,
                                                             QWidget* parent)
    : QScrollArea(parent),
      text_(boundedForDisplay(std::move(text))),
      charDelay_(charDelay),
      showCursor_(showCursor),
      onComplete_(std::move(onComplete)),
      clock_(monotonicMs) {
  setObjectName(QStringLiteral("TypewriterAcademicTextDisplay"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(true);
  viewport()->setAutoFillBackground(false);

  auto* column = new QWidget;
  column->setAutoFillBackground(false);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setAlignment(Qt::AlignTop);
  display_ = new AcademicTextDisplay;
  display_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(display_);
  cursor_ = new CursorBar;
  cursor_->hide();
  layout->addWidget(cursor_, 0, Qt::AlignLeft);
  layout->addStretch();
  setWidget(column);

  frames_ = new QTimer(this);
  frames_->setInterval(kFrameMs);
  connect(frames_, &QTimer::timeout, this, &TypewriterAcademicTextDisplay::advance);
  // Typing starts after the first frame, as the view's first paint has had its turn.
  QTimer::singleShot(0, this, &TypewriterAcademicTextDisplay::startTyping);
}

void TypewriterAcademicTextDisplay::setClock(Clock clock) { clock_ = std::move(clock); }

void TypewriterAcademicTextDisplay::setText(QString text) { text_ = boundedForDisplay(std::move(text)); }

void TypewriterAcademicTextDisplay::startTyping() {
  if (isTyping_) return;
  isTyping_ = true;
  currentIndex_ = 0;
  displayedText_.clear();
  committed_ = AcademicParser();
  committedText_.clear();
  display_->setBlocks(QString(), {});
  cursor_->setVisible(showCursor_);
  startedAt_ = clock_();
  frames_->start();
  advance();
}

void TypewriterAcademicTextDisplay::advance() {
  if (!isTyping_) return;
  if (currentIndex_ < text_.size()) {
    // The first character shows at once, then one more for every delay that has passed.
    const qint64 delay = charDelay_.count();
    const qint64 elapsed = std::max<qint64>(0, clock_() - startedAt_);
    const qint64 allowed = delay > 0 ? elapsed / delay + 1 : qint64(text_.size());
    reveal(qsizetype(std::min<qint64>(text_.size(), allowed)));
  }
  if (currentIndex_ >= text_.size()) complete();
}

void TypewriterAcademicTextDisplay::reveal(qsizetype index) {
  if (index <= currentIndex_) return;
  currentIndex_ = index;
  displayedText_ = text_.left(index);

  // Only the lines completed since the last frame are parsed; the unfinished last line is parsed
  // on a copy, so the blocks are exactly those of the whole prefix.
  if (!displayedText_.startsWith(committedText_)) {
    committed_ = AcademicParser();
    committedText_.clear();
  }
  const qsizetype lastBreak = displayedText_.lastIndexOf(QLatin1Char('\n'));
  if (lastBreak >= committedText_.size()) {
    const QStringView fresh = QStringView(displayedText_).mid(committedText_.size(), lastBreak - committedText_.size());
    for (QStringView line : fresh.split(QLatin1Char('\n'))) committed_.addLine(line);
    committedText_ = displayedText_.left(lastBreak + 1);
  }
  AcademicParser withTail = committed_;
  withTail.addLine(QStringView(displayedText_).mid(committedText_.size()));
  display_->setBlocks(displayedText_, withTail.finish());
}

void TypewriterAcademicTextDisplay::complete() {
  isTyping_ = false;
  frames_->stop();
  cursor_->hide();
  // The callback may close the view: call a copy and touch nothing afterwards.
  if (std::function<void()> done = onComplete_) done();
}

void TypewriterAcademicTextDisplay::changeEvent(QEvent* event) {
  QScrollArea::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) cursor_->update();
}
