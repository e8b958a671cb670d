/*
 * Cuts a lesson note to a short start and shows it above a button that opens the whole note. The
 * constructor passes the content through noteExcerpt, gives the result to a MathText and wraps
 * that in a FadedExcerpt, whose FadeBand paints over the bottom. With empty content it stops after
 * a centred label, so the excerpt stays empty and the text and button pointers stay null. A click
 * pushes the note's route with the topic's id and title, not the content.
 */
#include "features/study/presentation/widgets/videos/video_note.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "features/test/presentation/widgets/math_text/math_text.h"

namespace {

// The openings and closings of the formulas a note may hold.
struct Delimiters {
  const char* open;
  const char* close;
};
constexpr Delimiters kFormulas[] = {{"\\(", "\\)"}, {"\\[", "\\]"}, {"$$", "$$"}};

// Near the end of the text mid() gives fewer characters, so a delimiter cut off by the end does
// not match and nothing is read out of range.
bool startsAt(const QString& text, qsizetype at, const char* piece) {
  return text.mid(at, qsizetype(qstrlen(piece))) == QLatin1String(piece);
}

bool isEntityCharacter(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('#'); }

// Fades the bottom of the excerpt into the page.
class FadeBand : public QWidget {
 public:
  // The band covers the lower lines of the excerpt, so mouse events have to pass through it to
  // reach the text.
  explicit FadeBand(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QColor surface = kitTheme(this).surface();
    // Both stops share one colour and differ only in alpha, so the band ends in exactly the page's
    // surface.
    QColor clear = surface;
    clear.setAlpha(0);
    QLinearGradient fade(0, 0, 0, height());
    fade.setColorAt(0, clear);
    fade.setColorAt(1, surface);
    painter.fillRect(rect(), fade);
  }
};

// The excerpt with the band over its last 100 pixels.
class FadedExcerpt : public QWidget {
 public:
  FadedExcerpt(QWidget* text, QWidget* parent) : QWidget(parent), band_(new FadeBand(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text);
    // The band was created before the text joined this widget, and later children are stacked on
    // top, so it has to be raised.
    band_->raise();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // At a height of 300 the band starts at 200 and is 100 high; at a height of 60 it starts at 0
    // and covers all 60.
    band_->setGeometry(0, std::max(0, height() - 100), width(), std::min(100, height()));
    band_->raise();
  }

 private:
  FadeBand* band_;
};

}  // namespace

QString noteExcerpt(const QString& content, int limit) {
  // Past this line the content is longer than `limit`, so reading at any `i` below `limit` stays
  // in range.
  if (content.size() <= limit) return content;
  enum class Inside { nothing, tag, entity, formula };
  Inside inside = Inside::nothing;
  const char* closing = nullptr;
  qsizetype safe = 0;
  qsizetype i = 0;
  // `i` can jump over `limit` when a two-character delimiter straddles it. The loop then ends
  // without moving `safe`, and the cut falls before that formula.
  while (i <= limit) {
    // `safe` moves only outside every construct, so it waits at the opening of whatever is being
    // read. "ab<b>cd" with a limit of 4 stops inside the tag and gives "ab"; with a limit of 5 it
    // gives "ab<b>".
    if (inside == Inside::nothing) safe = i;
    if (i == limit) break;
    const QChar c = content.at(i);
    switch (inside) {
      case Inside::nothing: {
        bool formula = false;
        for (const Delimiters& d : kFormulas) {
          if (startsAt(content, i, d.open)) {
            inside = Inside::formula;
            closing = d.close;
            i += qsizetype(qstrlen(d.open));
            formula = true;
            break;
          }
        }
        // `i` already stands after the opening, so the step below is skipped. For "$$" this also
        // keeps the opening from being read as its own closing.
        if (formula) continue;
        if (c == QLatin1Char('<'))
          inside = Inside::tag;
        else if (c == QLatin1Char('&'))
          inside = Inside::entity;
        ++i;
        break;
      }
      case Inside::tag:
        if (c == QLatin1Char('>')) inside = Inside::nothing;
        ++i;
        break;
      case Inside::entity:
        if (c == QLatin1Char(';')) {
          inside = Inside::nothing;
          ++i;
        } else if (isEntityCharacter(c)) {
          ++i;
        } else {
          // A bare ampersand: the character after it is plain text again.
          inside = Inside::nothing;
        }
        break;
      // Only the closing that belongs to the opening ends a formula, so a "<" or "&" within the
      // maths starts nothing.
      case Inside::formula:
        if (startsAt(content, i, closing)) {
          inside = Inside::nothing;
          i += qsizetype(qstrlen(closing));
        } else {
          ++i;
        }
        break;
    }
  }
  // Never half a character outside the basic plane.
  if (safe > 0 && content.at(safe - 1).isHighSurrogate()) --safe;
  return content.left(safe);
}

VideoNote::VideoNote(QString content, qint64 topicId, QString topicTitle, QWidget* parent, Navigation* router)
    : QWidget(parent), topicId_(topicId), topicTitle_(std::move(topicTitle)), router_(router) {
  setObjectName(QStringLiteral("videoNote"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (content.isEmpty()) {
    auto* empty = new QLabel(QStringLiteral("No content available"), this);
    empty->setObjectName(QStringLiteral("noContent"));
    empty->setAlignment(Qt::AlignCenter);
    layout->addWidget(empty);
    return;
  }
  shown_ = noteExcerpt(content, kExcerptLength);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* body = new QWidget(scroll);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 8, 0, 16);
  column->setSpacing(12);
  // Created without a parent: adding it to the layout in FadedExcerpt makes it that widget's
  // child, which then owns it.
  text_ = new MathText(shown_, &ThemeRoles::mathText, QFont::DemiBold, 0);
  column->addWidget(new FadedExcerpt(text_, body));
  button_ = new QPushButton(QStringLiteral("View Full Lesson Note"), body);
  button_->setObjectName(QStringLiteral("viewFullLessonNote"));
  button_->setCursor(Qt::PointingHandCursor);
  column->addWidget(button_, 0, Qt::AlignHCenter);
  column->addStretch(1);
  scroll->setWidget(body);
  layout->addWidget(scroll);
  connect(button_, &QPushButton::clicked, this, [this] {
    // The QPointer reads as null once the given router is destroyed, so the choice is made at each
    // click and falls back to the page's navigation.
    Navigation& router = router_ ? *router_ : navigationOf(this);
    router.pushNamed(
        QString::fromLatin1(routes::kStudyNoteContent),
        {{QStringLiteral("topic_id"), QString::number(topicId_)}, {QStringLiteral("topic_title"), topicTitle_}});
  });
}
