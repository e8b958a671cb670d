#include "core/common/widgets/furniture/long_text.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "support/eventually.h"

namespace long_text_test {

// A text of `words` words of five letters.
QString words(int count) {
  QStringList parts;
  for (int i = 0; i < count; ++i) parts << QStringLiteral("w%1").arg(i % 1000, 4, 10, QLatin1Char('0'));
  return parts.join(QLatin1Char(' '));
}

TEST(LongText, APlainTextIsCutOnAWordBoundaryOnlyWhenLonger) {
  const QString shortText = QString(kLongTextCut, QLatin1Char('a'));
  EXPECT_EQ(cutLongText(shortText).shown, shortText);
  EXPECT_FALSE(cutLongText(shortText).cut);

  const QString text = words(1000);
  const TextCut cut = cutLongText(text);
  ASSERT_TRUE(cut.cut);
  EXPECT_TRUE(cut.shown.endsWith(QStringLiteral("…")));
  const QString kept = cut.shown.chopped(1);
  EXPECT_LE(kept.size(), kLongTextCut);
  EXPECT_GT(kept.size(), kLongTextCut / 2);
  // Whole words only: what is kept is the start of the text and ends where a word ends.
  EXPECT_TRUE(text.startsWith(kept));
  EXPECT_EQ(text[kept.size()], QLatin1Char(' '));
}

TEST(LongText, ACutSplitsNoSurrogatePairNorAWholeSpan) {
  // No spaces: the cut falls at the limit, moved back off a surrogate pair.
  QString emoji;
  while (emoji.size() < 3 * kLongTextCut) emoji += QStringLiteral("😀");
  const QString kept = cutLongText(emoji).shown.chopped(1);
  EXPECT_FALSE(kept.back().isHighSurrogate());
  EXPECT_EQ(kept.size() % 2, 0);

  // A link across the cut stays whole: the cut moves before it, or after it when it starts the text.
  const QString text = words(1000);
  struct Row {
    WholeSpan span;
    qsizetype expected;
  };
  const Row rows[] = {
      {{900, 300}, 900},
      {{0, 1500}, 1500},
      {{0, 5000}, longTextCutAt(text)},  // too long to keep whole: cut inside, shown without its link
      {{2000, 10}, longTextCutAt(text)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.span.start);
    EXPECT_EQ(longTextCutAt(text, kLongTextCut, {row.span}), row.expected);
  }
}

TEST(LongText, ANameOrTitleShowsAsGivenUpToItsBoundAndCutPastIt) {
  const QString hebrew = QStringLiteral("\u05D3\u05D5\u05D3 1");
  for (const QString& name : {QString(), QStringLiteral("Ada Obi"), QStringLiteral(" Ada  Obi "), hebrew,
                              QStringLiteral("Ada 😀"), QString(kShortTextCut, QLatin1Char('a'))})
    EXPECT_EQ(cutShortText(name), name) << name.toStdString();

  QString emoji;
  while (emoji.size() < 4 * kShortTextCut) emoji += QStringLiteral("😀");
  struct Row {
    const char* name;
    QString given;
  };
  const Row rows[] = {
      {"words: cut where a word ends", words(50000)},
      {"a run of letters as long as a record", QString(256 * 1024, QLatin1Char('x'))},
      {"emoji only", emoji},
      {"an emoji across the bound", QString(kShortTextCut - 1, QLatin1Char('a')) + emoji},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QString shown = cutShortText(row.given);
    ASSERT_TRUE(shown.endsWith(QStringLiteral("…")));
    const QString kept = shown.chopped(1);
    EXPECT_LE(kept.size(), kShortTextCut);
    EXPECT_GT(kept.size(), kShortTextCut / 2);
    EXPECT_TRUE(row.given.startsWith(kept));
    EXPECT_FALSE(kept.back().isHighSurrogate());
  }
  EXPECT_EQ(cutShortText(QString(kShortTextCut - 1, QLatin1Char('a')) + emoji).size(), kShortTextCut);
}

TEST(LongText, AnHtmlTextIsCutOutsideTagsEntitiesAndLinks) {
  const QString shortHtml = QStringLiteral("<p>Hello <b>there</b> &amp; <a href=\"https://x\">a link</a></p>");
  EXPECT_EQ(cutLongHtml(shortHtml).shown, shortHtml);
  EXPECT_FALSE(cutLongHtml(shortHtml).cut);

  // Markup does not count towards the length: a short text in heavy markup shows whole.
  QString marked;
  for (int i = 0; i < 200; ++i) marked += QStringLiteral("<span style=\"color:red\">ab</span>");
  EXPECT_FALSE(cutLongHtml(marked).cut);

  QString html = QStringLiteral("<p>");
  for (int i = 0; i < 400; ++i)
    html += QStringLiteral("word &amp; <b>bold</b> <a href=\"https://x/%1\">link %1 text</a> ").arg(i);
  html += QStringLiteral("</p>");
  const TextCut cut = cutLongHtml(html);
  ASSERT_TRUE(cut.cut);
  const QString kept = cut.shown.chopped(1);
  EXPECT_TRUE(html.startsWith(kept));
  EXPECT_EQ(kept.count(QStringLiteral("<a ")), kept.count(QStringLiteral("</a>")));
  EXPECT_EQ(kept.count(QLatin1Char('<')), kept.count(QLatin1Char('>')));
  EXPECT_FALSE(kept.mid(kept.lastIndexOf(QLatin1Char('&'))).indexOf(QLatin1Char(';')) < 0);
  EXPECT_LT(htmlAsPlainText(kept).size(), kLongTextCut + 20);
  EXPECT_GT(htmlAsPlainText(kept).size(), kLongTextCut / 2);
}

TEST(LongText, HtmlReadsAsThePlainTextItShows) {
  struct Row {
    const char* html;
    const char* plain;
  };
  const Row rows[] = {
      {"<p>One   two</p><p>three</p>", "One two\nthree"},
      {"a&amp;b &lt;c&gt; &#65;&#x42; &nbsp;", "a&b <c> AB"},
      {"line<br>next<script>alert(1)</script><style>p{}</style> end", "line\nnext end"},
      {"fish &chips; & more", "fish &chips; & more"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.html);
    EXPECT_EQ(htmlAsPlainText(QString::fromUtf8(row.html)), QString::fromUtf8(row.plain));
  }
}

TEST(LongText, TheOpenedTextIsHeldInSmallBlocks) {
  const QString text = words(50000) + QStringLiteral("\n\nend");
  const QString blocks = ReadMore::inBlocks(text);
  QString back = blocks;
  EXPECT_EQ(back.replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified(), QString(text).simplified());
  qsizetype longest = 0;
  for (const QString& block : blocks.split(QLatin1Char('\n'))) longest = std::max(longest, block.size());
  EXPECT_LE(longest, 2100);
  // A run without spaces is broken as well.
  EXPECT_LE(ReadMore::inBlocks(QString(100000, QLatin1Char('x'))).split(QLatin1Char('\n')).first().size(), 8000);
}

// A label in a column, as the places that show members' texts hold it.
struct Place {
  QWidget window;
  QVBoxLayout* column = new QVBoxLayout(&window);
  QLabel* label = new QLabel(&window);
  Place() {
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    column->addWidget(new QLabel(QStringLiteral("above"), &window));
    column->addWidget(label);
    column->addWidget(new QLabel(QStringLiteral("below"), &window));
    window.resize(600, 800);
    window.show();
  }
};

TEST(LongText, ALongLabelReadsOnByClickOrKeyAndAShortOneStaysAsItWas) {
  const QString longText = words(42000);  // about 250 KB
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey);
    Place place;
    ReadMore* more = setLongPlainText(place.label, longText);
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(place.label->text().endsWith(QStringLiteral("…")));
    // Right under the label it cuts.
    EXPECT_EQ(place.column->indexOf(more), place.column->indexOf(place.label) + 1);
    EXPECT_EQ(more->button()->text(), QStringLiteral("Read more"));
    ASSERT_TRUE(eventually([&] { return more->button()->isVisible(); }));
    if (byKey) {
      more->button()->setFocus();
      ASSERT_TRUE(eventually([&] { return more->button()->hasFocus(); }));
      QTest::keyClick(more->button(), Qt::Key_Space);
    } else {
      QTest::mouseClick(more->button(), Qt::LeftButton);
    }
    ASSERT_TRUE(eventually([&] { return more->isOpen() && more->fullView()->isVisible(); }));
    EXPECT_FALSE(place.label->isVisible());
    EXPECT_FALSE(more->button()->isVisible());
    EXPECT_EQ(more->fullView()->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' ')), longText);
    EXPECT_TRUE(more->fullView()->isReadOnly());
    if (byKey) {
      EXPECT_TRUE(more->fullView()->hasFocus());
    }
    // The same text again keeps the opened view; another one shows afresh.
    EXPECT_EQ(setLongPlainText(place.label, longText), more);
    EXPECT_EQ(setLongPlainText(place.label, QStringLiteral("short")), nullptr);
    EXPECT_TRUE(place.window.findChildren<ReadMore*>().isEmpty());
    EXPECT_EQ(place.label->text(), QStringLiteral("short"));
    EXPECT_TRUE(eventually([&] { return place.label->isVisible(); }));
  }
}

}  // namespace long_text_test
