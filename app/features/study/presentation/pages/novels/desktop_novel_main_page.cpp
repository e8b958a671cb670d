#include "features/study/presentation/pages/novels/desktop_novel_main_page.h"

#include <QHBoxLayout>
#include <QPainter>

#include "core/common/widgets/furniture/kit_theme.h"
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

DesktopNovelMainPage::DesktopNovelMainPage(QWidget* right, QWidget* parent) : QWidget(parent), right_(right) {
  setObjectName(QStringLiteral("DesktopNovelMainPage"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  summary_ = new NovelSummaryPage(this);
  summary_->setFixedWidth(kSummaryWidth);
  row->addWidget(summary_);
  row->addWidget(new PaneRule(this));
  right_->setParent(this);
  row->addWidget(right_, 1);
}
