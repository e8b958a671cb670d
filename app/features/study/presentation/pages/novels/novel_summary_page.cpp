/*
 * Shows the novel held in the bloc's loaded state and rebuilds the pane when that novel changes.
 * The bloc's change signal runs render(), which compares the state's novel with the copy in
 * shown_, drops the old page and lets build() put a new one into column_. The buttons in rows_
 * belong to that page, so the list is emptied and filled along with it. A click on a row goes
 * through openChapter(), which gives the chapter to the bloc first and changes the route second.
 */
#include "features/study/presentation/pages/novels/novel_summary_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/collapsing_header.h"
#include "core/common/widgets/furniture/collapsing_header_page.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/utils/text_styles.h"
#include "features/study/presentation/bloc/novels_bloc.h"
#include "features/study/presentation/widgets/novel_card_desktop.h"
#include "features/study/presentation/widgets/novel_parts.h"

namespace {

// The outlined box around the chapter rows.
class ChapterBox : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = kitTheme(this);
    p.setPen(theme.roles.cardBorder);
    p.setBrush(theme.card());
    // The half-pixel inset puts the one-pixel outline on whole pixels; on the bare rect,
    // antialiasing would spread it over two and the outer half would be cut off.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  }
};

// The cover with room above and below, in the header's open part; it steps aside once the
// header has closed too far to hold it.
class CoverBox : public QWidget {
 public:
  // The top margin equals the closed header's height, so the cover is laid out below the toolbar's
  // strip. With the header fully open at 380, 380 - 60 - 24 leaves 296 for a cover 166 high.
  CoverBox(const QString& title, const QString& image, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, kToolbarRoom, 0, 24);
    cover_ = new NetworkImage(this);
    cover_->setObjectName(QStringLiteral("novelSummaryCover"));
    cover_->setProperty("heroTag", novelImageTag(title));
    cover_->setFixedSize(NovelSummaryPage::kCoverSize);
    cover_->setCornerRadius(NovelCardDesktop::kCoverRadius);
    cover_->setStoragePath(QStringLiteral("novels"), image);
    column->addWidget(cover_, 0, Qt::AlignCenter);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // The cover has a fixed size and can't shrink with the header, so it is hidden below 166 + 60
    // = 226 and shown again from that height up.
    cover_->setVisible(height() >= NovelSummaryPage::kCoverSize.height() + kToolbarRoom);
  }

 private:
  static constexpr int kToolbarRoom = NovelSummaryPage::kHeaderMin;
  NetworkImage* cover_;
};

// Wraps by default; a caller that needs a single line turns that off afterwards.
QLabel* label(const QString& text, const TextStyle& style, const QColor& ink, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // Novel and chapter titles come from the service: shown as written.
  label->setTextFormat(Qt::PlainText);
  label->setFont(style.font);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(kitCss(ink)));
  return label;
}

}  // namespace

// The bloc is looked up from the parent, so the parent must already sit where a NovelsBloc is
// provided. render() is called once by hand because a novel chosen before this pane existed sends
// no further change.
NovelSummaryPage::NovelSummaryPage(QWidget* parent) : QWidget(parent), bloc_(read<NovelsBloc>(parent)) {
  setObjectName(QStringLiteral("NovelSummaryPage"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  connect(bloc_.get(), &StateNotifier::changed, this, &NovelSummaryPage::render);
  render();
}

// A title of "." stands for a chapter without a name: number 3 becomes "Chapter 3". The bare title
// "Chapter" becomes "Chapter 1", and other titles are returned as they are.
QString NovelSummaryPage::chapterLabel(const novels::NovelChapter& chapter) {
  if (chapter.title == QLatin1String(".")) return QStringLiteral("Chapter ") + QString::number(chapter.chapterNumber);
  if (chapter.title == QLatin1String("Chapter")) return QStringLiteral("Chapter 1");
  return chapter.title;
}

QStringList NovelSummaryPage::chapterLabels() const {
  QStringList labels;
  // The buttons have no text of their own, since the label is a child widget, so the text is read
  // from the property that build() sets.
  for (const QPushButton* row : rows_) labels << row->property("chapterLabel").toString();
  return labels;
}

// A state other than NovelsLoaded counts as no novel, so the pane is emptied then. Changes that
// leave the chosen novel equal to shown_ return early, which keeps the page and its scroll
// position.
void NovelSummaryPage::render() {
  const auto* loaded = std::get_if<NovelsLoaded>(&bloc_->state());
  const std::optional<novels::Novel> wanted = loaded ? loaded->details : std::nullopt;
  if (wanted == shown_) return;
  shown_ = wanted;
  if (page_) {
    column_->removeWidget(page_);
    // The page is hidden now but deleted later, because the change may arrive while one of its own
    // buttons is still handling a click.
    page_->hide();
    page_->deleteLater();
    page_ = nullptr;
  }
  // The buttons go away with the old page, so their pointers must not outlive it here.
  rows_.clear();
  if (wanted) build(*wanted, loaded->hasChapters());
}

// Expects that render() has already removed the previous page and emptied rows_, as it only adds.
void NovelSummaryPage::build(const novels::Novel& novel, bool hasChapters) {
  const ThemeData& theme = kitTheme(this);
  auto* header = new CollapsingHeader(kHeaderMin, kHeaderMax);
  header->setBackground(theme.surface());
  header->setFlexible(new CoverBox(novel.title, novel.image, header));
  auto* toolbar = new QWidget;
  auto* toolbarRow = new QHBoxLayout(toolbar);
  toolbarRow->setContentsMargins(12, 0, 12, 0);
  auto* back = new QPushButton(QStringLiteral("Back"), toolbar);
  back->setObjectName(QStringLiteral("novelBackButton"));
  back->setFlat(true);
  back->setCursor(Qt::PointingHandCursor);
  back->setFont(textBoldSm(this).font);
  back->setStyleSheet(
      QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 8px; }").arg(kitCss(theme.roles.titleInk)));
  connect(back, &QPushButton::clicked, this, [this] { navigationOf(this).pop(); });
  toolbarRow->addWidget(back, 0, Qt::AlignVCenter);
  toolbarRow->addStretch(1);
  header->setToolbar(toolbar);
  page_ = new CollapsingHeaderPage(header, CollapsingHeaderPage::Behaviour::pinned, this);
  page_->setObjectName(QStringLiteral("novelSummaryScroll"));

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 8, 20, 24);
  column->setSpacing(12);
  QLabel* title = label(novel.title, textDisplaySm(this), theme.roles.titleInk, content);
  title->setObjectName(QStringLiteral("novelSummaryTitle"));
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  column->addWidget(summaryHeading(content), 0, Qt::AlignLeft);
  auto* description = new FittedHtml(novel.description, content);
  description->setObjectName(QStringLiteral("novelDescription"));
  column->addWidget(description);

  // The chapters need both the novel's own list and the state's word that there are chapters;
  // otherwise the heading and the box are left out altogether.
  if (novel.chapters && hasChapters) {
    QLabel* heading = label(QStringLiteral("Chapters"), textBoldMd(this), theme.roles.titleInk, content);
    heading->setObjectName(QStringLiteral("novelChaptersHeading"));
    column->addWidget(heading);
    auto* box = new ChapterBox(content);
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(4, 4, 4, 4);
    rows->setSpacing(0);
    // Two passes move the introduction to the front and leave the rest in the order they came,
    // without sorting: numbers 2, 0, 1 become 0, 2, 1.
    QList<novels::NovelChapter> ordered;
    for (const novels::NovelChapter& chapter : novel.ownChapters())
      if (chapter.chapterNumber == 0) ordered.append(chapter);
    for (const novels::NovelChapter& chapter : novel.ownChapters())
      if (chapter.chapterNumber != 0) ordered.append(chapter);
    for (const novels::NovelChapter& chapter : ordered) {
      const QString text = chapterLabel(chapter);
      auto* row = new QPushButton(box);
      row->setObjectName(QStringLiteral("novelChapterRow"));
      row->setProperty("chapterLabel", text);
      row->setCursor(Qt::PointingHandCursor);
      row->setFlat(true);
      row->setMinimumHeight(44);
      row->setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; }"
                                        "QPushButton:hover { background: %1; border-radius: 8px; }")
                             .arg(kitCss(theme.roles.raisedFill)));
      auto* line = new QHBoxLayout(row);
      line->setContentsMargins(12, 0, 12, 0);
      QLabel* name = label(text, textSm(this), theme.roles.strongText, row);
      // A long chapter name stays on one line, so it doesn't make its row taller than the others.
      name->setWordWrap(false);
      line->addWidget(name, 1);
      line->addWidget(label(QStringLiteral("\u203A"), textBoldMd(this), theme.roles.mutedText, row));
      // The novel and the chapter are captured by value, because the reference and the local list
      // are gone by the time of a click.
      connect(row, &QPushButton::clicked, this, [this, novel, chapter] { openChapter(novel, chapter); });
      rows->addWidget(row);
      rows_.append(row);
    }
    column->addWidget(box);
  }
  // Takes the spare height, so that a short summary stays at the top instead of being spread out.
  column->addStretch(1);
  page_->setContent(content);
  column_->addWidget(page_);
}

// The chapter is taken by value because its title is overwritten; the row's own copy keeps the
// real title for the next click.
void NovelSummaryPage::openChapter(const novels::Novel& novel, novels::NovelChapter chapter) {
  // The chapter pane names the novel in brackets: it carries the novel's title.
  chapter.title = novel.title;
  // The chapter goes to the bloc before the route changes, so the request is already made when the
  // chapter pane is built.
  bloc_->add(SetNovelChapter{std::move(chapter)});
  navigationOf(this).pushNamed(QStringLiteral("study-novel-chapter-summary"));
}
