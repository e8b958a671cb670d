/*
 * Draws the chosen chapter from NovelsBloc's state, building a new widget tree when the chapter or
 * the novel's title differs from what is on show. `shown_` remembers the pair last drawn and
 * `content_` is the root of everything drawn from it, so dropping that one widget empties the
 * pane. `heading_` and `bracketed_` point into this tree and are reset together with it.
 */
#include "features/study/presentation/pages/novels/novel_chapter_summary_page_desktop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/di/provider_scope.h"
#include "core/utils/text_styles.h"
#include "features/study/presentation/bloc/novels_bloc.h"
#include "features/study/presentation/widgets/novel_parts.h"

namespace {

// The header's surface with its line below.
class ChapterHeader : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const ThemeData& theme = kitTheme(this);
    p.fillRect(rect(), theme.surface());
    p.fillRect(QRect(0, height() - 1, width(), 1), theme.divider());
  }
};

}  // namespace

NovelChapterSummaryPageDesktop::NovelChapterSummaryPageDesktop(QWidget* parent)
    : QWidget(parent), bloc_(read<NovelsBloc>(parent)) {
  setObjectName(QStringLiteral("NovelChapterSummaryPageDesktop"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  connect(bloc_.get(), &StateNotifier::changed, this, &NovelChapterSummaryPageDesktop::render);
  render();
}

QString NovelChapterSummaryPageDesktop::heading() const { return heading_ ? heading_->text() : QString(); }
QString NovelChapterSummaryPageDesktop::bracketed() const { return bracketed_ ? bracketed_->text() : QString(); }

void NovelChapterSummaryPageDesktop::render() {
  const auto* loaded = std::get_if<NovelsLoaded>(&bloc_->state());
  std::optional<std::pair<novels::NovelChapter, QString>> wanted;
  if (loaded && loaded->chapter) wanted.emplace(*loaded->chapter, loaded->novelTitle());
  // A bloc change that leaves chapter and title as they were stops here, so the tree and its
  // scroll position survive. With no chapter chosen at the start both sides are empty, and the
  // first call stops here too.
  if (wanted == shown_) return;
  shown_ = wanted;
  if (content_) {
    column_->removeWidget(content_);
    // Deletion waits for the event loop, so the old tree is hidden now to keep it from showing
    // beside the new one.
    content_->hide();
    content_->deleteLater();
  }
  // heading() and bracketed() read through these pointers, so they are cleared before the early
  // return below; otherwise they would lead to labels due for deletion.
  content_ = nullptr;
  heading_ = nullptr;
  bracketed_ = nullptr;
  if (!wanted) return;
  const novels::NovelChapter& chapter = wanted->first;
  const ThemeData& theme = kitTheme(this);

  content_ = new QWidget(this);
  auto* page = new QVBoxLayout(content_);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  auto* header = new ChapterHeader(content_);
  header->setFixedHeight(kHeaderHeight);
  auto* headerRow = new QHBoxLayout(header);
  // The bottom margin of 1 keeps the labels off the line ChapterHeader paints in its last pixel
  // row.
  headerRow->setContentsMargins(24, 0, 24, 1);
  headerRow->setSpacing(12);
  // Chapter number 3 gives "Chapter 3", while 0 puts the novel's title here instead.
  heading_ = new QLabel(
      chapter.chapterNumber != 0 ? QStringLiteral("Chapter ") + QString::number(chapter.chapterNumber) : wanted->second,
      header);
  heading_->setObjectName(QStringLiteral("chapterHeading"));
  heading_->setFont(textBoldMd(this).font);
  heading_->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(theme.roles.titleInk)));
  // The brackets hold the chapter's own title; an empty one gives a bare "--" without brackets.
  bracketed_ =
      new QLabel(chapter.title.isEmpty() ? QStringLiteral("--") : QStringLiteral("(%1)").arg(chapter.title), header);
  bracketed_->setObjectName(QStringLiteral("chapterNovelTitle"));
  bracketed_->setFont(textSm(this).font);
  bracketed_->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(theme.roles.mutedText)));
  headerRow->addWidget(heading_);
  headerRow->addWidget(bracketed_, 1);
  page->addWidget(header);

  auto* scroll = new QScrollArea(content_);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(24, 20, 24, 24);
  column->setSpacing(14);
  auto* notice = new QLabel(kNotice, body);
  notice->setObjectName(QStringLiteral("chapterNotice"));
  // The scroll area has no horizontal bar, so a long notice has to wrap to the pane's width.
  notice->setWordWrap(true);
  notice->setFont(textSm(this).font);
  // The notice fill stays light in both looks, so its text keeps the dark ink.
  notice->setStyleSheet(
      QStringLiteral("QLabel#chapterNotice { background: %1; border: 1px solid %2; border-radius: 8px;"
                     " padding: 10px 12px; color: %3; }")
          .arg(kitCss(theme.roles.noticeFill), kitCss(theme.roles.noticeBorder), kitCss(theme.roles.ink)));
  column->addWidget(notice);
  column->addWidget(summaryHeading(body), 0, Qt::AlignLeft);
  auto* description = new FittedHtml(std::nullopt, body);
  description->setObjectName(QStringLiteral("chapterDescription"));
  description->setContent(chapter.description);
  column->addWidget(description);
  // Takes the height left under a short summary, so the parts above stay together at the top.
  column->addStretch(1);
  scroll->setWidget(body);
  page->addWidget(scroll, 1);
  column_->addWidget(content_);
}
