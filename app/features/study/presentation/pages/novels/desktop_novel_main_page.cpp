/*
 * Sets the summary pane, a thin rule and the pane handed in side by side, the last taking the
 * width that is left. In hint mode it also fills that pane with a hint and rewrites its text on
 * each NovelsBloc change. In the other mode the bloc is not read here, and `bloc_` and `hint_`
 * stay null.
 */
#include "features/study/presentation/pages/novels/desktop_novel_main_page.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/pane_hint.h"
#include "core/di/provider_scope.h"
#include "features/study/presentation/bloc/novels_bloc.h"
#include "features/study/presentation/pages/novels/novel_summary_page.h"

namespace {

// The rule between the two panes.
class PaneRule : public QWidget {
 public:
  explicit PaneRule(QWidget* parent) : QWidget(parent) { setFixedWidth(1); }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), kitTheme(this).divider()); }
};

}  // namespace

DesktopNovelMainPage::DesktopNovelMainPage(QWidget* right, QWidget* parent, RightPane pane)
    : QWidget(parent), right_(right) {
  setObjectName(QStringLiteral("DesktopNovelMainPage"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  summary_ = new NovelSummaryPage(this);
  summary_->setFixedWidth(kSummaryWidth);
  row->addWidget(summary_);
  row->addWidget(new PaneRule(this));
  // `right` is used at once, so it must not be null.
  right_->setParent(this);
  row->addWidget(right_, 1);

  if (pane == RightPane::hint) {
    bloc_ = read<NovelsBloc>(this);
    hint_ = new PaneHint(KitGlyph::book, QString(), QString(), right_);
    // The layout is installed on `right_` itself, so in hint mode that widget must come without a
    // layout of its own.
    auto* fill = new QVBoxLayout(right_);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(hint_);
    connect(bloc_.get(), &StateNotifier::changed, this, &DesktopNovelMainPage::renderHint);
    // The signal reports later changes only, so the first text is set by hand.
    renderHint();
  }
}

void DesktopNovelMainPage::renderHint() {
  // Says what the summary pane beside it offers: its chapter rows, or that there are none.
  const auto* loaded = std::get_if<NovelsLoaded>(&bloc_->state());
  // Loading, an error and a loaded state without details all end at the "Pick a novel" text.
  const bool novel = loaded && loaded->details;
  const bool chapters = novel && loaded->hasChapters();
  if (chapters) {
    hint_->setHint(KitGlyph::book, QStringLiteral("Pick a chapter"),
                   QStringLiteral("Choose a chapter from the list on the left to read its summary."));
  } else if (novel) {
    hint_->setHint(KitGlyph::book, QStringLiteral("No chapter summaries"),
                   QStringLiteral("This novel has no chapter summaries yet. Its summary is on the left."));
  } else {
    hint_->setHint(KitGlyph::book, QStringLiteral("Pick a novel"),
                   QStringLiteral("Go back to the novels and choose one to read its summary."));
  }
}
