#include "features/test/presentation/pages/exam/exam_countdown.h"

#include <QEvent>

#include "core/common/widgets/furniture/kit_theme.h"

ExamCountdown::ExamCountdown(qint64 endTimeSeconds, std::function<void()> onEnd, Clock clock, QWidget* parent)
    : QLabel(parent), endMs_(endTimeSeconds * 1000), onEnd_(std::move(onEnd)), clock_(std::move(clock)) {
  setObjectName(QStringLiteral("examCountdown"));
  if (!clock_) clock_ = [] { return QDateTime::currentDateTime(); };
  restyle();
  setAlignment(Qt::AlignCenter);
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, &ExamCountdown::tick);
  const qint64 remaining = endMs_ - clock_().toMSecsSinceEpoch();
  setText(format(remaining > 0 ? remaining / 1000 : 0));
}

QString ExamCountdown::format(qint64 remainingSeconds) {
  const qint64 s = qMax<qint64>(0, remainingSeconds);
  return QStringLiteral("%1:%2:%3")
      .arg(s / 3600, 2, 10, QLatin1Char('0'))
      .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
      .arg(s % 60, 2, 10, QLatin1Char('0'));
}

void ExamCountdown::tick() {
  if (ended_) return;
  const qint64 remainingMs = endMs_ - clock_().toMSecsSinceEpoch();
  if (remainingMs <= 0) {
    ended_ = true;
    timer_.stop();
    setText(format(0));
    if (onEnd_) onEnd_();
    return;
  }
  setText(format(remainingMs / 1000));
}

void ExamCountdown::showEvent(QShowEvent* event) {
  QLabel::showEvent(event);
  if (started_) return;
  started_ = true;
  timer_.start();
  // An end time that has passed already ends the exam as soon as the page shows, but after the
  // page's own show handling, so that the end action finds the page on screen.
  QTimer::singleShot(0, this, &ExamCountdown::tick);
}

void ExamCountdown::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) restyle();
}

void ExamCountdown::restyle() {
  // The theme's green for good news: in the dark look a lighter form of its hue that reads on the page.
  const QColor colour = kitTheme(this).roles.successText;
  const QString sheet = QStringLiteral("color: %1; font-size: 24px; font-weight: 700;").arg(kitCss(colour));
  if (styleSheet() != sheet) setStyleSheet(sheet);
}
