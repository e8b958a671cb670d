/*
 * Drives the text, date and selection fields with simulated keys and clicks, then compares the
 * state, error text and reported values they expose. Text is typed into a field's inner editor,
 * and errorText() is read after validate(), the call that sets or clears it. The tests that open
 * the calendar put the date field in a sized, shown window, which owns it as its parent, and
 * confirm or cancel through buttons looked up by object name. Callbacks write into locals captured
 * by reference, declared ahead of the widgets so that they outlive them.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/fields/custom_checkbox.h"
#include "core/common/widgets/fields/custom_radio_button.h"
#include "core/common/widgets/fields/date_field.h"
#include "core/common/widgets/fields/text_area_field.h"
#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/overlay/overlay_host.h"

TEST(FormFields, AppTextFieldValidationNamesItsHint) {
  struct Row {
    QString hint, kind, value, expected;
  };
  // The first hint ends in a blank and the message is the hint followed by " is missing!", so two
  // blanks are expected: the hint is used untrimmed. An empty expected text marks a row that must
  // pass.
  const Row rows[] = {
      {QStringLiteral("Search Subject "), QStringLiteral("search"), QString(),
       QStringLiteral("Search Subject  is missing!")},
      {QStringLiteral("Email"), QStringLiteral("email"), QString(), QStringLiteral("Email is missing!")},
      {QStringLiteral("Message"), QStringLiteral("text"), QStringLiteral("hi"), QString()},
      // Only an empty value fails; blanks are the caller's text, kept as typed.
      {QStringLiteral("Message"), QStringLiteral("text"), QStringLiteral(" "), QString()},
  };
  for (const Row& row : rows) {
    AppTextField field(row.hint, row.kind);
    // Typing an empty string sends no key, so the first two rows validate an untouched field.
    QTest::keyClicks(field.lineEdit(), row.value);
    EXPECT_EQ(field.validate(), row.expected.isEmpty()) << row.hint.toStdString();
    EXPECT_EQ(field.errorText(), row.expected);
  }
}

TEST(FormFields, AppTextFieldErrorClearsOnceFilled) {
  AppTextField field(QStringLiteral("Name"));
  // This has to fail first, or there would be no message for the second validate() to clear.
  EXPECT_FALSE(field.validate());
  QTest::keyClicks(field.lineEdit(), QStringLiteral("Ada"));
  EXPECT_TRUE(field.validate());
  EXPECT_TRUE(field.errorText().isEmpty());
}

TEST(FormFields, AppTextFieldReportsEachEdit) {
  QStringList seen;
  AppTextField field(QStringLiteral("Search"), QStringLiteral("search"), false, std::nullopt,
                     [&seen](const QString& text) { seen << text; });
  QTest::keyClicks(field.lineEdit(), QStringLiteral("ab"));
  // The callback gets the whole text after each key, not the character added: "a", then "ab".
  EXPECT_EQ(seen, (QStringList{QStringLiteral("a"), QStringLiteral("ab")}));
}

TEST(FormFields, PasswordKindFlipsTheEyeButHidesOnlyWhenAskedTo) {
  // With the third argument false, a click on the eye still flips obscure(), but the echo mode
  // stays Normal throughout. With true, further down, the text starts masked and one click shows
  // it.
  AppTextField shown(QStringLiteral("Password"), QStringLiteral("password"), false);
  ASSERT_NE(shown.iconButton(), nullptr);
  EXPECT_TRUE(shown.obscure());
  EXPECT_EQ(shown.lineEdit()->echoMode(), QLineEdit::Normal);
  QTest::mouseClick(shown.iconButton(), Qt::LeftButton);
  EXPECT_FALSE(shown.obscure());
  EXPECT_EQ(shown.lineEdit()->echoMode(), QLineEdit::Normal);

  AppTextField hidden(QStringLiteral("Password"), QStringLiteral("password"), true);
  EXPECT_EQ(hidden.lineEdit()->echoMode(), QLineEdit::Password);
  QTest::mouseClick(hidden.iconButton(), Qt::LeftButton);
  EXPECT_EQ(hidden.lineEdit()->echoMode(), QLineEdit::Normal);
}

TEST(FormFields, KindsWithoutIconAndMultiLine) {
  AppTextField text(QStringLiteral("Message"), QStringLiteral("text"), false, 4);
  EXPECT_EQ(text.iconButton(), nullptr);
  ASSERT_NE(text.textEdit(), nullptr);
  EXPECT_EQ(text.maxLines(), 4);
  // A line count of 0 is raised to 1, and a kind the field does not know gets no icon.
  AppTextField least(QStringLiteral("x"), QStringLiteral("other"), false, 0);
  EXPECT_EQ(least.maxLines(), 1);
  EXPECT_EQ(least.iconButton(), nullptr);
}

TEST(FormFields, TextAreaValidationUsesLabelOrValue) {
  TextAreaField unlabeled(QStringLiteral("Type here"));
  EXPECT_FALSE(unlabeled.validate());
  // Without a label the message falls back to "Value"; the placeholder "Type here" is not used as
  // a name.
  EXPECT_EQ(unlabeled.errorText(), QStringLiteral("Value is missing!"));
  TextAreaField labeled(QStringLiteral("Type here"), QStringLiteral("Description"));
  EXPECT_FALSE(labeled.validate());
  EXPECT_EQ(labeled.errorText(), QStringLiteral("Description is missing!"));
  QTest::keyClicks(labeled.textEdit(), QStringLiteral("ok"));
  EXPECT_TRUE(labeled.validate());
}

TEST(FormFields, DateFieldBounds) {
  DateField past(QStringLiteral("dd-mm-yyyy"), QStringLiteral("Date of birth"));
  EXPECT_EQ(past.firstDate(), QDate(1970, 1, 1));
  EXPECT_EQ(past.lastDate(), QDate::currentDate());
  // The final true turns the range round: it starts today and ends on 1 January 2101, where the
  // default runs from 1 January 1970 to today.
  DateField future(QStringLiteral("dd-mm-yyyy"), QStringLiteral("Exam date"), QDateTime::currentDateTime(), true);
  EXPECT_EQ(future.firstDate(), QDate::currentDate());
  EXPECT_EQ(future.lastDate(), QDate(2101, 1, 1));
}

TEST(FormFields, DateFieldPickerWritesDayMonthYear) {
  QWidget window;
  window.resize(800, 600);
  // The starting date lies in the past, so the check on the selected date can tell it from today.
  auto* field = new DateField(QStringLiteral("dd-mm-yyyy"), QStringLiteral("Date"),
                              QDateTime(QDate(2011, 5, 5), QTime(9, 0)), false, &window);
  window.show();
  QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
  // pickerCalendar() is null unless a picker is open, so the same call shows here that the click
  // opened it and, at the end, that OK closed it.
  QCalendarWidget* calendar = field->pickerCalendar();
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->minimumDate(), QDate(1970, 1, 1));
  EXPECT_EQ(calendar->maximumDate(), QDate::currentDate());
  EXPECT_EQ(calendar->selectedDate(), QDate(2011, 5, 5));
  // This moves only the calendar's selection; the field's text is checked after OK. The date must
  // lie within the calendar's range.
  calendar->setSelectedDate(QDate(2010, 3, 3));
  auto* ok = calendar->parentWidget()->findChild<KitButton*>(QStringLiteral("pickerOk"));
  ASSERT_NE(ok, nullptr);
  QTest::mouseClick(ok, Qt::LeftButton);
  // Day and month are padded to two digits: 3 March 2010 becomes "03-03-2010".
  EXPECT_EQ(field->text(), QStringLiteral("03-03-2010"));
  EXPECT_EQ(field->pickerCalendar(), nullptr);
}

// The calendar icon at the field's end opens the picker at the first click, as the field does.
TEST(FormFields, DateFieldCalendarIconOpensThePickerAtTheFirstClick) {
  QWidget window;
  window.resize(800, 600);
  auto* field =
      new DateField(QStringLiteral("dd-mm-yyyy"), QStringLiteral("Date"), QDateTime::currentDateTime(), true, &window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QWidget* icon = nullptr;
  for (QToolButton* button : field->lineEdit()->findChildren<QToolButton*>())
    if (button->isVisible()) icon = button;
  ASSERT_NE(icon, nullptr);
  QTest::mouseClick(icon, Qt::LeftButton, {}, icon->rect().center());
  EXPECT_NE(field->pickerCalendar(), nullptr);
}

TEST(FormFields, DateFieldCancelOrSameDateChangesNothing) {
  QWidget window;
  window.resize(800, 600);
  auto* field =
      new DateField(QStringLiteral("dd-mm-yyyy"), QStringLiteral("Date"), QDateTime::currentDateTime(), false, &window);
  window.show();
  // Opens the picker directly, without a click on the field.
  field->selectDate();
  ASSERT_NE(field->pickerCalendar(), nullptr);
  field->pickerCalendar()->setSelectedDate(QDate(2000, 1, 2));
  auto* cancel = field->pickerCalendar()->parentWidget()->findChild<KitButton*>(QStringLiteral("pickerCancel"));
  QTest::mouseClick(cancel, Qt::LeftButton);
  EXPECT_TRUE(field->text().isEmpty());
  // Hands over a date without the calendar, and so sets the last picked date that the repeat below
  // is compared with.
  field->applyPickedDate(QDate(2001, 12, 31));
  EXPECT_EQ(field->text(), QStringLiteral("31-12-2001"));
  // The date picked last, picked again, writes nothing over what the page put there since.
  field->setText(QStringLiteral("kept"));
  field->applyPickedDate(QDate(2001, 12, 31));
  EXPECT_EQ(field->text(), QStringLiteral("kept"));
}

// The calendar opens on today: taking it as it opens is a pick like any other, the first time
// and after another date.
TEST(FormFields, DateFieldFirstPickOfTodayFillsTheField) {
  // Today is the upper end of the range for false and the lower end for true, so both limits are
  // shown to be inclusive.
  for (const bool isFuture : {false, true}) {
    SCOPED_TRACE(isFuture);
    QWidget window;
    window.resize(800, 600);
    auto* field = new DateField(QStringLiteral("dd-mm-yyyy"), QStringLiteral("Date"), QDateTime::currentDateTime(),
                                isFuture, &window);
    window.show();
    // A failed ASSERT here returns from the lambda only, which is why the lambda must return
    // nothing.
    const auto pickAsOpened = [&] {
      QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
      ASSERT_NE(field->pickerCalendar(), nullptr);
      EXPECT_EQ(field->pickerCalendar()->selectedDate(), QDate::currentDate());
      auto* ok = field->pickerCalendar()->parentWidget()->findChild<KitButton*>(QStringLiteral("pickerOk"));
      ASSERT_NE(ok, nullptr);
      QTest::mouseClick(ok, Qt::LeftButton);
    };
    // The date given to the constructor sets where the calendar opens but does not count as
    // picked. That is why taking today still counts as a change.
    EXPECT_FALSE(field->selectedDate().isValid());
    pickAsOpened();
    EXPECT_EQ(field->text(), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_EQ(field->selectedDate().date(), QDate::currentDate());

    // The other date must suit the range: three days ahead for a future field, 31-12-2001 for a
    // past one. The calendar still opens on today afterwards, not on this date.
    field->applyPickedDate(isFuture ? QDate::currentDate().addDays(3) : QDate(2001, 12, 31));
    pickAsOpened();
    EXPECT_EQ(field->text(), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
  }
}

TEST(FormFields, SelectionControlsReportTheNegationAndKeepTheirLook) {
  std::vector<bool> reported;
  CustomRadioButton radio(true, [&](bool value) { reported.push_back(value); });
  QTest::mouseClick(&radio, Qt::LeftButton);
  CustomCheckbox box(false, [&](bool value) { reported.push_back(value); });
  QTest::mouseClick(&box, Qt::LeftButton);
  // Each control reports the opposite of its own state, in click order: the selected radio sends
  // false, the unchecked box true.
  EXPECT_EQ(reported, (std::vector<bool>{false, true}));
  // A click only reports; the controls keep the state they were built with, and the caller decides
  // whether it changes.
  EXPECT_TRUE(radio.selected());
  EXPECT_FALSE(box.value());
  // The ring stays red until the caller rebuilds it unselected.
  const QImage image = radio.grab().toImage();
  // The colour is written alpha first: FF is opaque, then red B7, green 0C, blue 01. The match is
  // exact, so pixel (12, 12) must lie on solid colour, not on a blended edge.
  EXPECT_EQ(image.pixelColor(12, 12), QColor::fromRgba(0xFFB70C01));
}
