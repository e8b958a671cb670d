#include "features/main/presentation/pages/dynamic/pages_page.h"

#include <QAbstractTextDocumentLayout>
#include <QDebug>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include "core/apis/quick_api.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/collapsing_header.h"
#include "core/common/widgets/furniture/collapsing_header_page.h"
#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/furniture/simple_flexible.h"
#include "core/error/server_exception.h"
#include "core/router/app_router.h"
#include "core/state/start_detached.h"

namespace {

const QString kNoPageTitle = QStringLiteral("--");

}  // namespace

PagesPage::PagesPage(QString slug, QWidget* parent, std::shared_ptr<PreferenceStore> preferences)
    : QWidget(parent), slug_(std::move(slug)), preferences_(std::move(preferences)) {
  setObjectName(QStringLiteral("PagesPage"));
  const ThemeData& theme = kitTheme(this);

  auto* header = new CollapsingHeader(kCollapsedHeight, kExpandedHeight);
  header->setBackground(theme.surface());
  title_ = new SimpleFlexible(kNoPageTitle);
  // The large title sits under the toolbar row of the back button.
  title_->setContentsMargins(0, kCollapsedHeight - 16, 0, 0);
  header->setFlexible(title_);
  auto* toolbar = new QWidget;
  toolbar->setObjectName(QStringLiteral("pageToolbar"));
  toolbar->setFixedHeight(kCollapsedHeight);
  auto* toolbarRow = new QHBoxLayout(toolbar);
  toolbarRow->setContentsMargins(16, 0, 16, 0);
  // A transparent, borderless back button: only its arrow shows on the bar.
  auto* back = new BackWidget(QColor(Qt::transparent), std::nullopt, QColor(Qt::transparent), toolbar);
  back->setObjectName(QStringLiteral("backButton"));
  toolbarRow->addWidget(back, 0, Qt::AlignVCenter);
  toolbarRow->addStretch();
  header->setToolbar(toolbar);

  view_ = new CollapsingHeaderPage(header, CollapsingHeaderPage::Behaviour::pinned, this);
  view_->scrollArea()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  auto* content = new QWidget;
  content_ = content;
  content->setObjectName(QStringLiteral("pageContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(24, 16, 24, 24);
  loader_ = new Loader(content);
  column->addWidget(loader_, 0, Qt::AlignHCenter);
  body_ = new HtmlData(QString(), content);
  body_->setObjectName(QStringLiteral("pageBody"));
  // The page scrolls as one: the body takes the height of its text instead of scrolling itself.
  body_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  body_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(body_->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, body_,
          [this](const QSizeF& size) { body_->setFixedHeight(qCeil(size.height()) + 8); });
  column->addWidget(body_);
  column->addStretch();
  view_->setContent(content);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  render();
}

void PagesPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Always scrollable, even a short or empty page: the content reaches far enough below the
  // folded bar that the header can always be folded away.
  content_->setMinimumHeight(qMax(0, height() - kCollapsedHeight));
}

void PagesPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (started_) return;
  started_ = true;
  loading_ = true;
  render();
  startDetached(load(), this, QStringLiteral("loading a service page"));
}

QCoro::Task<> PagesPage::load() {
  QPointer<PagesPage> self(this);
  QuickApi api(nullptr, nullptr, preferences_);
  QString slug = slug_;
  std::optional<PageModel> loaded;
  try {
    loaded = co_await api.getPage(std::move(slug));
  } catch (const ServerException& e) {
    // Nothing is shown for a failure: the page stays without a title and a body.
    qDebug() << "PagesPage: the page could not be loaded:" << e.message;
  }
  // A reply for a page that has been closed goes nowhere.
  if (!self) co_return;
  loading_ = false;
  page_ = std::move(loaded);
  render();
  emit loadEnded();
}

void PagesPage::render() {
  loader_->setVisible(loading_);
  title_->setTitle(page_ && !page_->title.isEmpty() ? page_->title : kNoPageTitle);
  const bool hasBody = page_ && !page_->body.trimmed().isEmpty();
  if (hasBody) body_->setHtml(page_->body);
  body_->setVisible(hasBody);
}

void registerPagesPage(AppRouter& router) {
  router.setPageBuilder(QStringLiteral("PagesPage"), [](const RouteMatch& match) -> QWidget* {
    return new PagesPage(match.params.value(QStringLiteral("slug")).toString(), match.host);
  });
}
