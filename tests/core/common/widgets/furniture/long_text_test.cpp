#include "core/common/widgets/furniture/long_text.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

#include "core/common/widgets/fields/limited_text_edit.h"
#include "core/common/widgets/furniture/clamped_label.h"
#include "core/utils/text_utils.h"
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

// Characters a reader sees as one, each made of several code points: a flag (two regional
// indicators), a family (joined by zero-width joiners), a thumb with its skin tone, and a letter
// with two accents.
const QString kFlag = QStringLiteral("\U0001F1F3\U0001F1EC");
const QString kFamily = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
const QString kThumb = QStringLiteral("\U0001F44D\U0001F3FD");
const QString kAccented = QStringLiteral("e\u0301\u0323");

// Whether `kept` is the start of `text` and ends where one of its characters ends.
bool endsOnACharacter(const QString& text, const QString& kept) {
  if (!text.startsWith(kept)) return false;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  finder.setPosition(kept.size());
  return finder.isAtBoundary();
}

TEST(LongText, ACutNeverSplitsACharacter) {
  // Runs without a space, so that every cut falls among the characters, at each alignment.
  for (const QString& character : {kFlag, kFamily, kThumb, kAccented}) {
    for (qsizetype shift = 0; shift < character.size(); ++shift) {
      SCOPED_TRACE(QStringLiteral("%1 after %2 letters").arg(character).arg(shift).toStdString());
      QString text(shift, QLatin1Char('a'));
      while (text.size() < 5 * kLongTextCut) text += character;

      struct Cut {
        const char* where;
        QString whole;
        QString kept;
      };
      const QString html = QStringLiteral("<p>") + text + QStringLiteral("</p>");
      LimitedTextEdit field;
      field.setMaxLength(61);
      field.setLimitedText(text);
      const Cut cuts[] = {
          {"a long text", text, cutLongText(text).shown.chopped(1)},
          {"a name or title", text, cutShortText(text).chopped(1)},
          {"a long HTML text", html, cutLongHtml(html).shown.chopped(1)},
          {"the start of a text", text, leftWhole(text, 333)},
          {"a store description", text, truncateHtmlContent(text, 300).chopped(3)},
          {"a notification's headline", text, truncateWithEllipsis(text).chopped(3)},
          {"a field's limit", text, field.toPlainText()},
      };
      for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.where);
        EXPECT_FALSE(cut.kept.isEmpty());
        EXPECT_TRUE(endsOnACharacter(cut.whole, cut.kept)) << cut.kept.right(8).toStdString();
      }

      // The opened "Read more" text breaks a run without spaces between characters only.
      const QString opened = ReadMore::inBlocks(text + text + text + text);
      qsizetype at = 0;
      const QStringList blocks = opened.split(QLatin1Char('\n'));
      ASSERT_GT(blocks.size(), 1);
      for (const QString& block : blocks) {
        at += block.size();
        EXPECT_TRUE(endsOnACharacter(text + text + text + text, (text + text + text + text).left(at)));
      }

      // A title clamped to its lines ends each line and its elision between characters too.
      ClampedLabel title(text, 3);
      title.resize(300, 200);
      title.show();
      ASSERT_TRUE(eventually([&] { return title.text().contains(QStringLiteral("…")); }));
      qsizetype from = 0;
      for (const QString& line : title.text().split(QLatin1Char('\n'))) {
        const QString part = line.endsWith(QStringLiteral("…")) ? line.chopped(1) : line;
        EXPECT_TRUE(endsOnACharacter(text.mid(from), part)) << line.right(8).toStdString();
        from += part.size();
      }
    }
  }
}

// A clamped label given a name as long as its bound holds a line's worth of it before it has a
// width, and lays out no more than its lines could show once it has one: its lines are the name's
// beginning, each within the width, the last ending in "…", the tooltip the name to its bound.
TEST(LongText, AClampedLabelHoldsOnlyWhatItsLinesCouldShow) {
  QString name;
  for (int i = 0; name.size() < 4 * kShortTextCut; ++i) name += QStringLiteral("Ada Obi%1 ").arg(i % 100);
  // Characters that take no room: what is left of the part laid out fits, and still ends in "…".
  const QString unseen = QStringLiteral("Ada") + QString(4 * kShortTextCut, QChar(0x200B));
  for (const QString& given : {name, unseen}) {
    ClampedLabel label(given, 2);
    EXPECT_LE(label.text().size(), 2 * 200) << "before it has a width";
    EXPECT_EQ(label.fullText(), cutShortText(given));
    label.resize(300, 100);
    label.show();
    ASSERT_TRUE(eventually([&] { return label.text().endsWith(QStringLiteral("…")); })) << label.text().size();
    const QStringList lines = label.text().split(QLatin1Char('\n'));
    EXPECT_LE(lines.size(), 2);
    QString shown;
    for (const QString& line : lines) {
      EXPECT_LE(label.fontMetrics().horizontalAdvance(line), label.contentsRect().width()) << line.toStdString();
      shown += line.endsWith(QStringLiteral("…")) ? line.chopped(1) : line + QLatin1Char(' ');
    }
    EXPECT_TRUE(given.simplified().startsWith(shown.simplified())) << shown.toStdString();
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

  // A "<" that opens no tag is a character of the text: a short text with one shows whole, and the
  // view is given it as "&lt;", which it shows as written.
  for (const char* stray :
       {"I scored < 50 today", "2 < 3 and 4 > 1", "x<y, and more", "<3 from Ada", "a <= b", "ends <"}) {
    SCOPED_TRACE(stray);
    const TextCut cut = cutLongHtml(QString::fromUtf8(stray));
    EXPECT_FALSE(cut.cut);
    EXPECT_EQ(htmlAsPlainText(cut.shown), QString::fromUtf8(stray));
  }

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
      {"I scored < 50 <b>today</b>", "I scored < 50 today"},
      {"x<y and 2 < 3", "x<y and 2 < 3"},
      {"2 < 3 and 4 > 1", "2 < 3 and 4 > 1"},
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
