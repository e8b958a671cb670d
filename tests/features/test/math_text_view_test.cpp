// The maths text views on real documents: paragraph styling, table parts that scroll sideways,
// the formula fallback, baseline placement, pictures from the service only, the look switch
// and, in the link variant, what a tapped link does.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include "core/apis/service_address.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/snack_bar.h"
#include "core/platform/platform_channels.h"
#include "core/theme/app_theme.h"
#include "features/test/presentation/widgets/math_text/math_document.h"
#include "features/test/presentation/widgets/math_text/math_document_view.h"
#include "features/test/presentation/widgets/math_text/math_text.h"
#include "features/test/presentation/widgets/math_text/math_text_link.h"
#include "features/test/presentation/widgets/math_text/shown_text.h"
#include "support/eventually.h"
#include "support/fake_service.h"
#include "support/settle.h"
#include "support/temp_dir.h"

namespace math_text_view_test {

const QColor kLight = QColor::fromRgb(0x12, 0x34, 0x56);
const QColor kDark = QColor::fromRgb(0xE9, 0xE9, 0xED);

// The character format at the first occurrence of `text` in the document.
QTextCharFormat formatOf(QTextDocument* document, const QString& text) {
  QTextCursor found = document->find(text);
  EXPECT_FALSE(found.isNull()) << text.toStdString();
  return found.charFormat();
}

class MathTextViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(600, 800);
    window_.setPalette(AppTheme::lightTheme().palette);
    column_ = new QVBoxLayout(&window_);
    window_.show();
  }
  void TearDown() override {
    setPlatformMessenger(nullptr);
    if (SnackBar::current()) SnackBar::current()->dismiss();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  template <typename View>
  View* place(View* view) {
    column_->addWidget(view);
    column_->addStretch();
    column_->activate();
    return view;
  }
  MathText* text(const QString& html, qint64 questionId = 0) {
    return place(new MathText(html, kLight, kDark, 600, questionId));
  }
  static MathDocument* document(const MathHtmlView* view, int part = 0) {
    return view->documentViews().value(part)->document();
  }

  QWidget window_;
  QVBoxLayout* column_ = nullptr;
};

TEST_F(MathTextViewTest, TopLevelTablesAreCutOutAndBlankPartsDropped) {
  struct Row {
    QString html;
    std::vector<HtmlPart> parts;
  };
  const QString table = "<table><tr><td>1</td></tr></table>";
  const QString nested = "<TABLE class=\"a\"><tr><td><table><tr><td>in</td></tr></table></td></tr></TABLE>";
  const std::vector<Row> rows{
      {"<p>only text</p>", {{false, "<p>only text</p>"}}},
      {"<p>a</p>" + table + "<p>b</p>", {{false, "<p>a</p>"}, {true, table}, {false, "<p>b</p>"}}},
      {table + "  \n" + table, {{true, table}, {true, table}}},
      {nested + "x", {{true, nested}, {false, "x"}}},
      {"a<table><tr><td>open", {{false, "a"}, {true, "<table><tr><td>open"}}},
      {"a</table>b", {{false, "a</table>b"}}},
      {" \n ", {}},
  };
  for (const Row& row : rows) EXPECT_EQ(splitAtTopLevelTables(row.html), row.parts) << row.html.toStdString();
}

TEST_F(MathTextViewTest, ATextStoredLongerThanTheBoundIsCutBeforeItIsLaidOut) {
  QString stored;
  while (stored.size() <= kMaxShownTextLength) stored += QStringLiteral("word ");
  EXPECT_EQ(text(stored)->text(), stored.left(kMaxShownTextLength));
  const QString within = QStringLiteral("<p>short</p>");
  EXPECT_EQ(text(within)->text(), within);
}

TEST_F(MathTextViewTest, PicturesComeOnlyFromTheServiceHost) {
  const QString host = ServiceAddress::host();
  struct Row {
    QString source;
    qint64 questionId;
    std::optional<QString> address;
  };
  const std::vector<Row> rows{
      {"q1.png", 7, host + "/storage/classroom/q1.png"},
      {"q1.png", 0, std::nullopt},  // a bare name needs its question
      {"/storage/editor/a.png", 0, host + "/storage/editor/a.png"},
      {host + "/storage/b.png", 0, host + "/storage/b.png"},
      {"https://elsewhere.example/c.png", 7, std::nullopt},
      {"//elsewhere.example/c.png", 7, std::nullopt},
      {"file:///etc/passwd", 7, std::nullopt},
      {"data:image/png;base64,AAAA", 7, std::nullopt},
      {"", 7, std::nullopt},
  };
  for (const Row& row : rows) {
    const std::optional<QUrl> address = MathHtmlView::pictureAddress(row.source, row.questionId);
    EXPECT_EQ(address ? std::optional<QString>(address->toString()) : std::nullopt, row.address)
        << row.source.toStdString() << " " << row.questionId;
  }
}

TEST_F(MathTextViewTest, OnlyParagraphsTakeTheCallersColourAndWeightAndTheirFormulasFollow) {
  MathText* view = text(R"(<p>Solve \(x^2\) now</p>loose \(y\) text)");
  MathDocument* doc = document(view);
  EXPECT_EQ(doc->toPlainText(), QString("Solve %1 now\nloose %1 text").arg(QChar(QChar::ObjectReplacementCharacter)));

  const QTextCharFormat inParagraph = formatOf(doc, "Solve");
  EXPECT_EQ(inParagraph.foreground().color(), kLight);
  EXPECT_EQ(inParagraph.fontWeight(), 600);
  EXPECT_EQ(inParagraph.font().pixelSize(), 14);
  const QTextCharFormat outside = formatOf(doc, "loose");
  EXPECT_EQ(outside.foreground().style(), Qt::NoBrush);
  EXPECT_NE(outside.fontWeight(), 600);

  ASSERT_EQ(doc->formulas().size(), 2u);
  const MathStyle paragraph = doc->formulas()[0].style;
  EXPECT_EQ(paragraph.pixelSize, 14);
  EXPECT_EQ(paragraph.weight, 600);
  EXPECT_EQ(paragraph.colour, kLight);
  EXPECT_TRUE(paragraph.display);
  const MathStyle loose = doc->formulas()[1].style;
  EXPECT_EQ(loose.colour, view->palette().color(QPalette::WindowText));
  EXPECT_EQ(loose.pixelSize, QFontInfo(view->font()).pixelSize());
}

TEST_F(MathTextViewTest, TheDarkLookRepaintsParagraphsAndFormulasInTheDarkColour) {
  MathText* view = text(R"(<p>Solve \(x\)</p>)");
  window_.setPalette(AppTheme::darkTheme().palette);
  MathDocument* doc = document(view);
  EXPECT_EQ(formatOf(doc, "Solve").foreground().color(), kDark);
  ASSERT_EQ(doc->formulas().size(), 1u);
  EXPECT_EQ(doc->formulas()[0].style.colour, kDark);

  window_.setPalette(AppTheme::lightTheme().palette);
  EXPECT_EQ(formatOf(document(view), "Solve").foreground().color(), kLight);
}

TEST_F(MathTextViewTest, FormulasInTheDefaultColourFollowItOnceItSettles) {
  MathText* view = text(R"(<p>In \(a\)</p>out \(b\))");
  // Shown, as on a page: only then does the theme's palette animate over it.
  ASSERT_TRUE(eventually([&] { return view->isVisible(); }));
  MathDocument* doc = document(view);
  // A palette step of the theme's animation, the look still light: no rebuild, and the loose
  // formula takes the new text colour once the palette stops changing.
  QPalette step = window_.palette();
  step.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x48));
  window_.setPalette(step);
  EXPECT_EQ(document(view), doc);
  ASSERT_TRUE(eventually([&] { return doc->formulas()[1].style.colour == QColor(0x40, 0x40, 0x48); }));
  EXPECT_EQ(doc->formulas()[0].style.colour, kLight);
}

TEST_F(MathTextViewTest, PlainTextKeepsItsAmpersandsAndEntities) {
  struct Row {
    QString html, plain;
  };
  const std::vector<Row> rows{
      {"<p>Tom &amp; Jerry</p>", "Tom & Jerry"},
      {"<p>a&nbsp;b<br />c</p>", "a b c"},
      {"<p>x &lt; y</p>", "x < y"},
      {QString("<p>a%1b</p>").arg(QChar(0x2039)), "ab"},
  };
  for (const Row& row : rows) {
    MathText view(row.html, kLight, kDark, 500);
    EXPECT_EQ(view.plainText(), row.plain) << row.html.toStdString();
  }
}

TEST_F(MathTextViewTest, ABrokenFormulaShowsTheEnginesErrorAndTheTextAroundIt) {
  const QString broken = R"(\frac{1}{2)";
  MathText* view = text(QString(R"(<p>before \(%1\) after \(x\)</p>)").arg(broken));
  const QString error = MathFormula::typeset(broken, MathStyle{})->error();
  ASSERT_FALSE(error.isEmpty());
  MathDocument* doc = document(view);
  EXPECT_EQ(doc->toPlainText(), "before " + error + " after " + QChar(QChar::ObjectReplacementCharacter));
  EXPECT_EQ(formatOf(doc, error).foreground().color(), kLight);  // plain text in the paragraph's style
  EXPECT_EQ(doc->formulas().size(), 1u);
}

TEST_F(MathTextViewTest, AWideTableScrollsSidewaysAndBlankTablesDisappear) {
  const QString wide =
      "<table><tr>" + QString("<td>column&nbsp;heading&nbsp;number</td>").repeated(12) + "</tr></table>";
  window_.resize(300, 800);
  MathText* view = text("<p>Above</p>" + wide + "<table><tr> \n </tr></table><p>Below</p>");
  ASSERT_TRUE(settled(&window_));

  ASSERT_EQ(view->tableViews().size(), 1);
  ASSERT_EQ(view->documentViews().size(), 3);  // above, the table, below: the blank table is gone
  QScrollArea* table = view->tableViews().first();
  EXPECT_GT(table->widget()->width(), view->width());
  EXPECT_LE(table->width(), view->width());
  EXPECT_GT(table->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(view->plainText().split('\n').first(), "Above");
  EXPECT_EQ(view->plainText().split('\n').last(), "Below");

  // The view is as tall as its parts, the table's scroll bar included.
  int parts = 0;
  for (int i = 0; i < view->layout()->count(); ++i) parts += view->layout()->itemAt(i)->widget()->height();
  EXPECT_EQ(view->height(), parts);
  EXPECT_GE(table->height(), table->widget()->height() + table->horizontalScrollBar()->height());
}

TEST_F(MathTextViewTest, TheViewIsAsTallAsItsTextAtEachWidth) {
  MathText* view = text("<p>" + QString("word ").repeated(60) + "</p>");
  ASSERT_TRUE(settled(&window_));
  EXPECT_EQ(view->height(), view->heightForWidth(view->width()));
  EXPECT_EQ(view->heightForWidth(view->width()), int(std::ceil(document(view)->size().height())));
  EXPECT_GT(view->heightForWidth(120), view->heightForWidth(900));
}

// A document that records where the layout asked each formula to be drawn.
class RecordingDocument : public MathDocument {
 public:
  std::vector<QRectF> drawn;
  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int position,
                  const QTextFormat& format) override {
    drawn.push_back(rect);
    MathDocument::drawObject(painter, rect, doc, position, format);
  }
};

TEST_F(MathTextViewTest, FormulasSitOnTheBaselineOfTheirLine) {
  for (const QString tex : {"x", "x^2", R"(\dfrac{1}{\dfrac{2}{3}})", R"(\sqrt{b^2-4ac})"}) {
    RecordingDocument doc;
    doc.setDefaultStyleSheet("p { font-size: 14px; }");
    doc.setMathHtml(QString("<p>a %1 b</p>").arg(QChar(MathDocument::kMarkerBase)), {tex}, Qt::black);
    doc.setTextWidth(400);
    ASSERT_EQ(doc.formulas().size(), 1u) << tex.toStdString();
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    doc.drawContents(&painter);
    painter.end();
    ASSERT_EQ(doc.drawn.size(), 1u);

    const QTextBlock block = doc.begin();
    const QTextLine line = block.layout()->lineAt(0);
    const qreal lineTop = block.layout()->position().y() + line.y();
    const qreal textBaseline = lineTop + line.ascent();
    const qreal formulaBaseline = doc.drawn[0].top() + doc.formulas()[0].baseline;
    EXPECT_NEAR(formulaBaseline, textBaseline, 0.51) << tex.toStdString();
    // The line makes room for the whole formula.
    EXPECT_GE(textBaseline - doc.formulas()[0].formula->ascent(), lineTop - 0.51) << tex.toStdString();
    EXPECT_LE(textBaseline + doc.formulas()[0].formula->descent(), lineTop + line.height() + 0.51) << tex.toStdString();
  }
}

TEST_F(MathTextViewTest, QuestionPicturesLoadFromTheServiceAndGrowTheText) {
  TestDir dir;
  NetworkImageCache::instance().setDiskCacheDirectory(dir.filePath("images"));
  NetworkImageCache::instance().clearMemory();
  FakeService service;
  ServiceAddress::Override address(QString::fromStdString(service.baseUrl()));
  QImage picture(40, 120, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  service.on("GET", "/storage/classroom/q9.png", FakeReply::text(200, png.toStdString(), "image/png"));

  MathText* view = text(R"(<p>See <img src="q9.png"> and <img src="https://elsewhere.example/x.png"></p>)", 9);
  MathDocument* doc = document(view);
  const int before = view->heightForWidth(500);
  EXPECT_EQ(doc->requestedPictures(), QList<QUrl>{QUrl(ServiceAddress::host() + "/storage/classroom/q9.png")});
  ASSERT_TRUE(eventually([&] { return view->heightForWidth(500) >= 120; }));
  EXPECT_GT(view->heightForWidth(500), before);
  for (const auto& request : service.requests()) EXPECT_EQ(request.path, "/storage/classroom/q9.png");
}

TEST_F(MathTextViewTest, LinksInMathTextAreNotTappable) {
  int launches = 0;
  ChannelMessenger messenger;
  setPlatformMessenger(&messenger);
  messenger.setMethodHandler(channels::urlLauncher, [&](MethodCall) -> QCoro::Task<MethodResult> {
    ++launches;
    co_return QVariant(true);
  });
  MathText* view = text(R"(<p><a href="https://example.com/">open the example page</a></p>)");
  MathDocumentView* part = view->documentViews().first();
  QTest::mouseClick(part, Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_TRUE(settled(&window_));
  EXPECT_EQ(launches, 0);
  EXPECT_EQ(SnackBar::current(), nullptr);
}

class MathTextLinkTest : public MathTextViewTest {};

TEST_F(MathTextLinkTest, ATappedLinkOpensWhenThePlatformCanElseSaysItCouldNotLaunch) {
  QStringList launched;
  bool launcherAgrees = true;
  ChannelMessenger messenger;
  setPlatformMessenger(&messenger);
  messenger.setMethodHandler(channels::urlLauncher, [&](MethodCall call) -> QCoro::Task<MethodResult> {
    launched.append(call.arguments.toMap().value("url").toString());
    co_return QVariant(launcherAgrees);
  });
  struct Row {
    QString address;
    bool agrees;
    std::optional<QString> snack;
  };
  const std::vector<Row> rows{
      {"https://example.com/syllabus", true, std::nullopt},
      {"HTTP://EXAMPLE.COM/UP", true, std::nullopt},
      {"https://example.com/refused", false, "Could not launch https://example.com/refused"},
      {"ftp://files.example.com/x", true, "Could not launch ftp://files.example.com/x"},
      {"javascript:alert(1)", true, "Could not launch javascript:alert(1)"},
      {"syllabus/page", true, "Could not launch syllabus/page"},
  };
  for (const Row& row : rows) {
    if (SnackBar::current()) SnackBar::current()->dismiss();
    launched.clear();
    launcherAgrees = row.agrees;
    MathTextLink* view =
        place(new MathTextLink(QString(R"(<p><a href="%1">the link text here</a></p>)").arg(row.address)));
    QTest::mouseClick(view->documentViews().first(), Qt::LeftButton, {}, QPoint(5, 5));
    if (row.snack) {
      ASSERT_TRUE(eventually([] { return SnackBar::current() != nullptr; })) << row.address.toStdString();
      EXPECT_EQ(SnackBar::current()->message(), *row.snack);
    } else {
      ASSERT_TRUE(eventually([&] { return !launched.isEmpty(); })) << row.address.toStdString();
      ASSERT_TRUE(settled(&window_)) << row.address.toStdString();
      EXPECT_EQ(SnackBar::current(), nullptr) << row.address.toStdString();
    }
    delete view;
  }
}

TEST_F(MathTextLinkTest, ListsHeadingsAndParagraphsTakeTheFixedStyle) {
  MathTextLink* view =
      place(new MathTextLink(R"(<h1>Topics</h1><ul><li>Algebra \(x\)</li><li>Sets</li></ul><p>Note   this</p>)"));
  MathDocument* doc = document(view);
  const QString object(QChar(QChar::ObjectReplacementCharacter));
  EXPECT_EQ(doc->toPlainText(), "Topics\n" + MathTextLink::kListMarker + "Algebra " + object + "\n" +
                                    MathTextLink::kListMarker + "Sets\nNote   this");
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) EXPECT_EQ(block.textList(), nullptr);
  EXPECT_EQ(formatOf(doc, "Topics").font().pixelSize(), 18);
  EXPECT_EQ(formatOf(doc, "Topics").foreground().color(), AppTheme::lightTheme().onSurface());
  const QTextCharFormat paragraph = formatOf(doc, "Note");
  EXPECT_EQ(paragraph.fontWeight(), 600);
  EXPECT_EQ(paragraph.foreground().color(), QColor(Qt::black));

  window_.setPalette(AppTheme::darkTheme().palette);
  EXPECT_EQ(formatOf(document(view), "Note").foreground().color(), QColor::fromRgb(0xE9, 0xE9, 0xED));
}

}  // namespace math_text_view_test
