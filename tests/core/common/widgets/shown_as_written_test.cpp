// Text from other members and from the service is shown as written: the kit's labels, snack bar,
// list failure and tooltips never take it as markup, service HTML loads nothing from this
// computer or another host, names cannot turn the text around them, composers cap their text,
// and one oversized record does not cost a whole list.
#include <gtest/gtest.h>

#include "core/utils/plain_phrases.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextLayout>
#include <vector>

#include "core/apis/service_address.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/fields/limited_text_edit.h"
#include "core/common/widgets/fields/text_area_field.h"
#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/empty_box.h"
#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/html_text.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/furniture/page_header.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/modal/alert_modal.h"
#include "core/common/widgets/modal/confirm_modal.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/snack_bar.h"
#include "core/json/json_reader.h"
#include "core/utils/member_text.h"
#include "support/eventually.h"
#include "support/fake_service.h"
#include "support/planted_text.h"
#include "support/settle.h"

namespace shown_as_written_test {

using planted::PlantedTexts;
using planted::shownText;
using planted::shownToolTip;

// U+2068 opens an isolate that takes its direction from its first strong character, and U+2069
// closes it. Text between the two cannot reorder the text outside.
const QChar kFsi(0x2068);
const QChar kPdi(0x2069);

// Two things happen to a name here: direction controls are dropped, and the isolate is added when
// the name held such a control or a right-to-left character. Dropping a NUL or turning a line
// break into a space adds no isolate.
TEST(IsolatedName, DropsControlsAndIsolatesRightToLeftText) {
  struct Row {
    const char* name;
    QString given;
    QString shown;
  };
  // Three right-to-left letters. Repeated 100000 times they make 300000 characters, so the cut has
  // to fall inside the isolate, with the ellipsis before the closing character.
  const QString hebrew = QStringLiteral("\u05D3\u05D5\u05D3");
  const std::vector<Row> rows{
      {"a plain name stays as it is", QStringLiteral("Ada Obi"), QStringLiteral("Ada Obi")},
      {"the empty name", QString(), QString()},
      {"a right-to-left override is dropped", QStringLiteral("\u202Egpj.exe"), kFsi + QStringLiteral("gpj.exe") + kPdi},
      {"an unpaired embedding is dropped", QStringLiteral("Ada\u202B Obi"), kFsi + QStringLiteral("Ada Obi") + kPdi},
      {"isolates of its own are dropped", QStringLiteral("\u2067Ada\u2069\u2069"), kFsi + QStringLiteral("Ada") + kPdi},
      {"every override and pop", QStringLiteral("\u202A\u202B\u202C\u202D\u202E\u2066\u2068x"),
       kFsi + QStringLiteral("x") + kPdi},
      {"NUL is dropped", QStringLiteral("Ada") + QChar(0) + QStringLiteral("Obi"), QStringLiteral("AdaObi")},
      {"line breaks and tabs become spaces", QStringLiteral("Ada\nObi\tE"), QStringLiteral("Ada Obi E")},
      {"a right-to-left name is isolated", hebrew, kFsi + hebrew + kPdi},
      {"marks stay inside the isolate", QStringLiteral("\u200FAda"), kFsi + QStringLiteral("\u200FAda") + kPdi},
      {"a name as long as a record is cut to a line's bound", QString(256 * 1024, QLatin1Char('a')),
       QString(kShortTextCut, QLatin1Char('a')) + QStringLiteral("…")},
      {"a long right-to-left name is cut inside its isolate", hebrew.repeated(100000),
       kFsi + hebrew.repeated(100000).left(kShortTextCut) + QStringLiteral("…") + kPdi},
  };
  for (const Row& row : rows) EXPECT_EQ(isolatedName(row.given), row.shown) << row.name;
}

// Where the layout puts a character of a line, left to right.
qreal xOf(const QString& text, int index) {
  QTextLayout layout(text, QApplication::font());
  layout.setTextOption(QTextOption(Qt::AlignLeft));
  layout.beginLayout();
  QTextLine line = layout.createLine();
  // Wide enough to keep these short texts on one line; after a wrap, x positions could not be
  // compared.
  line.setLineWidth(10000);
  layout.endLayout();
  // The x depends on the font, so callers compare two positions and never test one against a fixed
  // number.
  return line.cursorToX(index);
}

TEST(IsolatedName, ANameReadsAsWrittenAndLeavesTheTextBesideIt) {
  // Left in place, the override would show this name as "exe.jpg".
  const QString name = isolatedName(QStringLiteral("\u202Egpj.exe"));
  // "gpj.exe" reads left to right: its "g" stands before its last "e".
  const QString line = QStringLiteral("From ") + name + QStringLiteral(" sent a file");
  // No letter of "From " is a g, so the first g is the name's. With the isolate's opening
  // character at index 5, g is at 6 and the last e at 12.
  const int g = int(line.indexOf(QLatin1Char('g')));
  const int lastE = int(line.indexOf(QStringLiteral("exe")) + 2);
  EXPECT_LT(xOf(line, g), xOf(line, lastE));
  // A right-to-left name keeps the words after it where they are.
  const QString hebrew = isolatedName(QStringLiteral("\u05D3\u05D5\u05D3 1"));
  // Without the isolate, the number after the name would join its right-to-left run, and "2" would
  // be drawn to the left of "1" and of the name.
  const QString around = QStringLiteral("To ") + hebrew + QStringLiteral(" 2 x");
  const int two = int(around.indexOf(QLatin1Char('2')));
  const int x = int(around.indexOf(QLatin1Char('x')));
  EXPECT_LT(xOf(around, two), xOf(around, x));
  // These two comparisons notice a "2" that has been pulled into the name; the one with "x" alone
  // would not.
  EXPECT_GT(xOf(around, two), xOf(around, int(around.indexOf(QChar(0x05D3)))));
  EXPECT_GT(xOf(around, two), xOf(around, int(around.indexOf(QLatin1Char('1')))));
}

TEST(PlainToolTip, ShowsTheTextAsWritten) {
  const PlantedTexts planted;
  QStringList texts = planted.all();
  // An ampersand and a lone "<" are not tags, yet they have to survive any escaping unchanged.
  texts << QStringLiteral("Tom & Jerry") << QStringLiteral("a < b") << QStringLiteral("Plain");
  for (const QString& text : texts) EXPECT_EQ(shownToolTip(plainToolTip(text)), text) << text.toStdString();
  // Qt shows no tooltip for an empty string, so an empty text must not be wrapped into something
  // that is no longer empty.
  EXPECT_TRUE(plainToolTip(QString()).isEmpty());
  // Compared directly and not through shownToolTip(): a text with nothing to escape comes back
  // untouched, without markup around it.
  EXPECT_EQ(plainToolTip(QStringLiteral("Ada Obi")), QStringLiteral("Ada Obi"));
}

// The kit's views that show member and service text, each given a planted text.
TEST(KitViewsShowTextAsWritten, LabelsSnackBarAndListFailure) {
  const PlantedTexts planted;
  QWidget window;
  window.resize(800, 600);
  window.show();
  for (const QString& text : planted.all()) {
    SCOPED_TRACE(text.toStdString());
    auto* clamped = new ClampedLabel(text, 2, &window);
    clamped->resize(600, 60);
    clamped->show();
    EXPECT_EQ(shownText(clamped), text);
    EXPECT_EQ(shownToolTip(clamped->toolTip()), text);
    // Deleted within the round, so that views do not pile up in the shared window from one text to
    // the next.
    delete clamped;

    auto* list = new StatusListView(&window);
    list->resize(600, 400);
    list->show();
    list->showFailure(text);
    // The label is found by its object name, so renaming it in the list view fails the assertion
    // below.
    auto* failure = list->findChild<QLabel*>(QStringLiteral("failureMessage"));
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(shownText(failure), text);
    delete list;

    SnackBar* bar = SnackBar::open(&window, text, MessageType::error);
    ASSERT_NE(bar, nullptr);
    const QLabel* label = bar->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(shownText(label), text);
    // Taken before dismiss(), because the bar is deleted some time after it. Waiting for that
    // keeps one text's bar from overlapping the next one's.
    const QPointer<SnackBar> dismissed(bar);
    bar->dismiss();
    ASSERT_TRUE(eventually([&] { return dismissed.isNull(); }));

    // The kit's boxes, modals and headers carry failure messages and members' names.
    std::vector<QWidget*> boxes{
        new EmptyBox(text, text, &window), new AlertModal(text, text, &window),
        new ConfirmModal({}, {}, text, QStringLiteral("Yes"), std::nullopt, std::nullopt, false, &window),
        new PageHeader(text, text, QByteArray(), false, Qt::red, 52, 52, std::nullopt, &window)};
    for (QWidget* box : boxes) {
      SCOPED_TRACE(box->metaObject()->className());
      const QList<QLabel*> labels = box->findChildren<QLabel*>();
      int texts = 0;
      for (const QLabel* label : labels) {
        if (label->text() != text) continue;  // the box's own texts, such as its buttons'
        ++texts;
        // text() is the string the label was given, while shownText() is what a reader gets from
        // it. They part when the label takes the string as markup.
        EXPECT_EQ(shownText(label), text) << label->objectName().toStdString();
      }
      // Labels with another text are skipped above, so without this a box that altered or lost the
      // text would pass with nothing checked.
      EXPECT_GE(texts, 1);
      delete box;
    }
  }
}

TEST(KitViewsShowTextAsWritten, ServiceHtmlReadsNoLocalFileAndNoOtherHost) {
  const PlantedTexts planted;
  FakeService service;
  FakeService elsewhere;  // another origin for the views: its own port
  ServiceAddress::Override address(QString::fromStdString(service.baseUrl()));
  NetworkImageCache::instance().clearMemory();
  const QImage local(planted.localPicture());
  // The check below tells pictures apart by size. If this one were null, its size would be 0 x 0,
  // the same as that of a refused picture, and each refusal would count as a read.
  ASSERT_FALSE(local.isNull());
  const QString foreign = QString::fromStdString(elsewhere.baseUrl()) + QStringLiteral("/x.png");
  // All planted texts are joined into one page, followed by a picture from this computer and one
  // from the second service.
  const QString html = planted.all().join(QString()) +
                       QStringLiteral("<img src=\"file://%1\"><img src=\"%2\">").arg(planted.localPicture(), foreign);
  // Asks the document for the picture as its own layout would, by plain path and by file address,
  // and reports a read when the size matches the local picture. The third source is a device that
  // never ends, so a view that opened it for reading would have no end of data to reach.
  const auto readLocal = [&](QTextDocument* document) {
    for (const QString& source :
         {planted.localPicture(), QStringLiteral("file://") + planted.localPicture(), QStringLiteral("/dev/zero")}) {
      const QImage shown = document->resource(QTextDocument::ImageResource, QUrl(source)).value<QImage>();
      if (shown.size() == local.size()) return true;
    }
    return false;
  };
  HtmlData data(html);
  data.resize(400, 300);
  data.show();
  HtmlText text(html);
  text.resize(400, 300);
  text.show();
  // A fetch would start while the views lay themselves out, so the zero count below means
  // something only after this wait.
  ASSERT_TRUE(settled());
  EXPECT_FALSE(readLocal(data.document()));
  EXPECT_FALSE(readLocal(text.document()));
  EXPECT_EQ(elsewhere.requestCount(), 0u);
  // Whatever the view did ask for must be an address that its own filter accepts.
  for (const QUrl& asked : data.requestedPictures()) EXPECT_TRUE(HtmlData::pictureAddress(asked).has_value());
  // The text is still there, so the views did not pass by showing nothing.
  EXPECT_TRUE(data.toPlainText().contains(QStringLiteral("Open me")));
}

TEST(ComposerLimit, CapsTypedSetAndPastedTextAndCountsNearTheLimit) {
  QWidget window;
  window.resize(600, 400);
  window.show();
  auto* field =
      new AppTextField(QStringLiteral("Write"), QStringLiteral("text"), false, 4, {}, std::nullopt, false, &window);
  auto* area = new TextAreaField(QStringLiteral("Message"), QStringLiteral("Message"), &window);
  field->setMaxLength(100);
  area->setMaxLength(100);
  field->show();
  area->show();
  // Gives the two fields one shape, so the same steps run on both. The functions refer to the
  // local pointers above, which live as long as the list does.
  struct Editor {
    const char* name;
    QPlainTextEdit* edit;
    QLabel* counter;
    std::function<QString()> text;
    std::function<void(const QString&)> set;
  };
  const std::vector<Editor> editors{
      {"AppTextField", field->textEdit(), field->lengthCounter(), [&] { return field->text(); },
       [&](const QString& t) { field->setText(t); }},
      {"TextAreaField", area->textEdit(), area->lengthCounter(), [&] { return area->text(); },
       [&](const QString& t) { area->setText(t); }},
  };
  for (const Editor& editor : editors) {
    SCOPED_TRACE(editor.name);
    ASSERT_NE(editor.counter, nullptr);
    // Five of 100 characters is far from the limit, so no counter shows.
    editor.set(QStringLiteral("short"));
    EXPECT_TRUE(editor.counter->isHidden());
    // A megabyte pasted ends at the limit.
    editor.set(QString());
    // The clipboard belongs to the whole application, so the text is put there again for each
    // editor.
    QApplication::clipboard()->setText(QString(1024 * 1024, QLatin1Char('x')));
    editor.edit->setFocus();
    editor.edit->paste();
    EXPECT_EQ(editor.text().size(), 100);
    EXPECT_FALSE(editor.counter->isHidden());
    // The counter shows what was kept, not the size of what was pasted.
    EXPECT_EQ(editor.counter->text(), QStringLiteral("100/100"));
    // Typing past it adds nothing.
    QTest::keyClicks(editor.edit, QStringLiteral("yz"));
    EXPECT_EQ(editor.text().size(), 100);
    // A text set past it is cut, never inside a surrogate pair.
    editor.set(QString(99, QLatin1Char('a')) + QStringLiteral("\U0001F600"));
    // The emoji takes two UTF-16 units, so the text given has 101. A cut at exactly 100 would keep
    // half of the pair, so the whole emoji goes and 99 remain.
    EXPECT_EQ(editor.text(), QString(99, QLatin1Char('a')));
    editor.set(QString(85, QLatin1Char('a')));
    // The counter is hidden at 5 and shown at 85; the test leaves open where between them it
    // appears.
    EXPECT_EQ(editor.counter->text(), QStringLiteral("85/100"));
    EXPECT_FALSE(editor.counter->isHidden());
  }
  EXPECT_EQ(LimitedTextEdit::counterText(123, 2000), QStringLiteral("123/2000"));
}

// At the limit, what is typed or pasted in the middle is refused there: the text already written
// stays whole, and the field says why beside a counter in the error colour.
TEST(ComposerLimit, InputInTheMiddleAtTheLimitIsRefusedAndSaid) {
  QWidget window;
  window.resize(600, 400);
  window.show();
  auto* field =
      new AppTextField(QStringLiteral("Write"), QStringLiteral("text"), false, 4, {}, std::nullopt, false, &window);
  auto* area = new TextAreaField(QStringLiteral("Message"), QStringLiteral("Message"), &window);
  field->setMaxLength(10);
  area->setMaxLength(10);
  field->show();
  area->show();
  // Unlike the shape in the test above, this one also reads the field's error, where the reason
  // for a refusal appears.
  struct Editor {
    const char* name;
    QPlainTextEdit* edit;
    QLabel* counter;
    std::function<void(const QString&)> set;
    std::function<QString()> error;
  };
  const std::vector<Editor> editors{
      {"AppTextField", field->textEdit(), field->lengthCounter(), [&](const QString& t) { field->setText(t); },
       [&] { return field->errorText(); }},
      {"TextAreaField", area->textEdit(), area->lengthCounter(), [&](const QString& t) { area->setText(t); },
       [&] { return area->errorText(); }},
  };
  // One way of entering text: what the field holds before, the action on its editor, and what must
  // be left afterwards.
  struct Input {
    const char* how;
    QString start;
    std::function<void(QPlainTextEdit*)> enter;
    QString kept;
  };
  // With a limit of 10 and the caret after "abc", input is taken while there is room. Nine
  // characters take the X and refuse the Y; eight take "XY" from the pasted "XYZ". In both cases
  // the tail moves along and loses nothing.
  const std::vector<Input> inputs{
      {"typed at the limit", QStringLiteral("abcdefghij"), [](QPlainTextEdit* e) { QTest::keyClicks(e, "XY"); },
       QStringLiteral("abcdefghij")},
      {"typed one short of it", QStringLiteral("abcdefghi"), [](QPlainTextEdit* e) { QTest::keyClicks(e, "XY"); },
       QStringLiteral("abcXdefghi")},
      {"pasted at the limit", QStringLiteral("abcdefghij"),
       [](QPlainTextEdit* e) {
         QApplication::clipboard()->setText(QStringLiteral("XYZ"));
         e->paste();
       },
       QStringLiteral("abcdefghij")},
      {"pasted with room for part", QStringLiteral("abcdefgh"),
       [](QPlainTextEdit* e) {
         QApplication::clipboard()->setText(QStringLiteral("XYZ"));
         e->paste();
       },
       QStringLiteral("abcXYdefgh")},
  };
  const QColor error = kitTheme(field).error();
  for (const Editor& editor : editors) {
    for (const Input& input : inputs) {
      SCOPED_TRACE(std::string(editor.name) + ", " + input.how);
      editor.set(input.start);
      editor.edit->setFocus();
      // textCursor() returns a copy, so the moved caret has to be set back on the editor. It comes
      // after set(), since replacing the text would not keep this position.
      QTextCursor caret = editor.edit->textCursor();
      caret.setPosition(3);
      editor.edit->setTextCursor(caret);
      input.enter(editor.edit);
      EXPECT_EQ(editor.edit->toPlainText(), input.kept);
      // The message is expected even when part of the input went in, because the rest was still
      // refused.
      EXPECT_EQ(editor.error(), LimitedTextEdit::limitMessage(10));
      // Each input ends at exactly ten characters, two of them by filling the room that was left.
      EXPECT_EQ(editor.counter->text(), QStringLiteral("10/10"));
      EXPECT_TRUE(editor.counter->styleSheet().contains(kitCss(error))) << editor.counter->styleSheet().toStdString();
      // Room again: the message goes and the counter is muted.
      QTest::keyClick(editor.edit, Qt::Key_Backspace);
      EXPECT_EQ(editor.error(), QString());
      EXPECT_FALSE(editor.counter->styleSheet().contains(kitCss(error)));
    }
  }
}

TEST(ListRecords, AnOversizedRecordIsLeftOutAndTheOthersKept) {
  // One byte over the bound, the smallest text that counts as too long.
  const std::string huge(json::kMaxTextBytes + 1, 'x');
  const Json list = Json::array({Json{{"name", "Ada"}}, Json{{"name", huge}}, Json{{"name", "Obi"}}});
  QStringList names;
  json::forEachRecord(list, "members", [&](const Json& record) { names << json::required<QString>(record, "name"); });
  // The record goes as a whole, with no empty name left in its place, and the others keep their
  // order.
  EXPECT_EQ(names, (QStringList{QStringLiteral("Ada"), QStringLiteral("Obi")}));
  // Any other fault still fails the list.
  const Json broken = Json::array({Json{{"name", "Ada"}}, Json{{"name", 7}}});
  EXPECT_THROW(json::forEachRecord(broken, "members",
                                   [&](const Json& record) { (void)json::required<QString>(record, "name"); }),
               JsonError);
}

// A name with nothing to show reads "--" (or the next name given), never a blank row.
TEST(ShownAsWritten, ABlankNameReadsTheNextNameOrDashes) {
  struct Row {
    QStringList given;
    QString shown;
  };
  // The first name with something left to show wins. Spaces, a tab or a lone override count as
  // nothing, so the override gives way to "Ben". The chosen name is trimmed, and a list that runs
  // out, or is empty from the start, gives the dashes.
  const std::vector<Row> rows{
      {{QStringLiteral("Ada")}, QStringLiteral("Ada")},
      {{QString(), QStringLiteral("Obi")}, QStringLiteral("Obi")},
      {{QStringLiteral("   "), QStringLiteral("\t")}, QStringLiteral("--")},
      {{QString()}, QStringLiteral("--")},
      {{}, QStringLiteral("--")},
      {{QStringLiteral("\u202E"), QStringLiteral("Ben")}, QStringLiteral("Ben")},
      {{QStringLiteral(" Chi ")}, QStringLiteral("Chi")},
  };
  for (const Row& row : rows) EXPECT_EQ(shownNameOr(row.given), row.shown);
}

}  // namespace shown_as_written_test
