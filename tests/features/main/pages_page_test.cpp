// The service's text pages over the demo service on loopback: what shows while loading, after a
// page arrived, for a page the service does not know and for an empty one; nothing in a page
// runs or loads from elsewhere.
#include "features/main/presentation/pages/dynamic/pages_page.h"

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <vector>

#include "core/apis/service_address.h"
#include "core/common/widgets/furniture/collapsing_header.h"
#include "core/common/widgets/furniture/collapsing_header_page.h"
#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/furniture/simple_flexible.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/storage/memory_preference_store.h"
#include "fake_service/demo_routes.h"
#include "support/fake_service.h"
#include "support/settle.h"
#include "support/test_paths.h"

namespace pages_page_test {

std::string demoData() { return std::string(sourceFolder()) + "/tools/fake_service/data"; }

struct PageFixture {
  FakeService service;
  ServiceAddress::Override address{QString::fromStdString(service.baseUrl())};
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QPointer<PagesPage> page;
  // The fixture's own: a page opened without waiting may end its load after open() has returned.
  bool ended = false;

  PageFixture() {
    demo_routes::install(service, demoData());
    window->resize(1280, 720);
  }

  PagesPage* open(const QString& slug, bool wait = true) {
    page = new PagesPage(slug, window.get(), std::make_shared<MemoryPreferenceStore>());
    page->resize(window->size());
    ended = false;
    QObject::connect(page.data(), &PagesPage::loadEnded, page.data(), [this] { ended = true; });
    window->show();
    if (wait) {
      EXPECT_TRUE(QTest::qWaitFor([this] { return ended; }, 20000));
    }
    return page;
  }
};

TEST(PagesPage, ShowsTheDashAndTheCircleThenTheServicePage) {
  PageFixture f;
  PagesPage* page = f.open(QStringLiteral("privacy-policy"), false);
  EXPECT_TRUE(page->loading());
  EXPECT_EQ(page->titleBar()->title(), QStringLiteral("--"));
  EXPECT_TRUE(page->loader()->isVisible());
  EXPECT_FALSE(page->body()->isVisible());

  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->loading(); }, 20000));
  EXPECT_EQ(page->titleBar()->title(), QStringLiteral("Privacy Policy"));
  EXPECT_FALSE(page->loader()->isVisible());
  ASSERT_TRUE(page->body()->isVisible());
  const QString text = page->body()->toPlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("Kelvora keeps only what it needs"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Your exam results")));
  // The script neither runs nor shows; the picture from another host is never asked for.
  EXPECT_FALSE(text.contains(QStringLiteral("changed by a script")));
  EXPECT_NE(f.window->windowTitle(), QStringLiteral("changed by a script"));
  for (const QUrl& picture : page->body()->requestedPictures())
    EXPECT_EQ(picture.host(), QUrl(QString::fromStdString(f.service.baseUrl())).host())
        << picture.toString().toStdString();
  for (const RecordedRequest& request : f.service.requests())
    EXPECT_EQ(request.path.find("tracker"), std::string::npos);
  // The page is asked once, without the member's token (its own pictures may follow).
  std::vector<RecordedRequest> asked;
  for (const RecordedRequest& request : f.service.requests())
    if (request.path.starts_with("/api/")) asked.push_back(request);
  ASSERT_EQ(asked.size(), 1U);
  EXPECT_EQ(asked.front().path, "/api/pages/privacy-policy");
  EXPECT_FALSE(asked.front().header("Authorization").has_value());

  // One scroll folds the 130-high header to its 56-high bar.
  CollapsingHeaderPage* view = page->view();
  EXPECT_EQ(view->header()->maxExtent(), 130);
  EXPECT_EQ(view->header()->minExtent(), 56);
  EXPECT_EQ(view->header()->currentExtent(), 130);
  view->setOffset(200);
  EXPECT_EQ(view->header()->currentExtent(), 56);
}

TEST(PagesPage, WithoutAPageOnlyTheHeaderShows) {
  struct Row {
    const char* name;
    QString slug;
    QString title;
  };
  const Row rows[] = {
      {"a slug the service does not know", QStringLiteral("no-such-page"), QStringLiteral("--")},
      {"a page with an empty body", QStringLiteral("empty"), QStringLiteral("Empty page")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PageFixture f;
    f.service.on("GET", "/api/pages/empty",
                 FakeReply::json(200, R"({"status":1,"data":{"id":9,"title":"Empty page","slug":"empty","body":""}})"));
    PagesPage* page = f.open(row.slug);
    EXPECT_FALSE(page->loading());
    EXPECT_EQ(page->titleBar()->title(), row.title);
    EXPECT_FALSE(page->loader()->isVisible());
    EXPECT_FALSE(page->body()->isVisible());
    // A failure shows no message.
    EXPECT_EQ(OverlayHost::of(f.window.get())->currentSnackBar(), nullptr);
  }
}

TEST(PagesPage, AReplyAfterThePageClosedIsDropped) {
  PageFixture f;
  FakeReply slow =
      FakeReply::json(200, R"({"status":1,"data":{"id":1,"title":"Late","slug":"late","body":"<p>x</p>"}})");
  slow.delay = std::chrono::milliseconds(300);
  f.service.on("GET", "/api/pages/late", slow);
  f.open(QStringLiteral("late"), false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.service.requestCount() == 1; }, 20000));
  delete f.page.data();
  // The late reply lands and finds nothing to fill.
  ASSERT_TRUE(settled(f.window.get()));
  EXPECT_TRUE(f.page.isNull());
}

}  // namespace pages_page_test
