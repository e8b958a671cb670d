// The theme mode holder: its text form, restoring it at start, and storing each choice.
#include <gtest/gtest.h>

#include <QObject>
#include <QTest>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/storage/memory_preference_store.h"
#include "core/storage/qt_print.h"
#include "core/theme/app_theme_cubit.h"
#include "support/await.h"
#include "support/captured_messages.h"

namespace app_theme_cubit_test {

// Has to be the key the cubit itself uses, since the tests prepare and inspect the store through
// it.
const QString kTheme = QStringLiteral("theme");

TEST(ThemeModeTest, ParsesTheThreeTextsAndRefusesOthers) {
  struct Row {
    QString text;
    ThemeMode mode;
  };
  for (const Row& row : {Row{"ThemeMode.system", ThemeMode::system}, Row{"ThemeMode.light", ThemeMode::light},
                         Row{"ThemeMode.dark", ThemeMode::dark}}) {
    EXPECT_EQ(parseThemeMode(row.text), row.mode) << row.text.toStdString();
    EXPECT_EQ(themeModeName(row.mode), row.text);
  }
  // Matching is exact: the prefix is required, case counts, and neither an empty text nor a
  // trailing space is accepted.
  for (const QString text : {"dark", "ThemeMode.Dark", "", "ThemeMode.dark "}) {
    try {
      parseThemeMode(text);
      // Reached only when nothing was thrown. An exception of another type passes the catch below
      // and fails the test too.
      ADD_FAILURE() << "accepted " << text.toStdString();
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()), "Unknown ThemeMode: " + text.toStdString());
    }
  }
}

// Counts changed() and remembers, for each, the mode and what the store held at that moment.
struct Listener {
  struct Seen {
    ThemeMode mode;
    std::optional<QString> stored;
  };
  std::vector<Seen> seen;

  // The lambda keeps this listener's address and references to the cubit and store, so a listener
  // must stay where it was made while the cubit can still publish.
  Listener(AppThemeCubit& cubit, PreferenceStore& store) {
    QObject::connect(&cubit, &StateNotifier::changed, &cubit, [this, &cubit, &store] {
      // Runs during the emit when the cubit publishes on its own thread, so the store is read
      // before the code after the emit goes on.
      seen.push_back({cubit.mode(), store.getString(kTheme)});
    });
  }
};

// GoogleTest builds a new fixture for each test, so each begins with an empty store.
class AppThemeCubitTest : public ::testing::Test {
 protected:
  std::shared_ptr<MemoryPreferenceStore> store_ = std::make_shared<MemoryPreferenceStore>();
};

TEST_F(AppThemeCubitTest, StartsLightAndLeavesAnEmptyStoreAlone) {
  AppThemeCubit cubit(store_);
  Listener listener(cubit, *store_);
  EXPECT_EQ(cubit.mode(), ThemeMode::light);
  // SetThemePublishesEveryChoiceBeforeStoringIt relies on this rule: choosing the active mode
  // again still has to reach the listeners.
  EXPECT_EQ(cubit.publishRule(), PublishRule::Every);

  awaitTask(cubit.loadInit());

  EXPECT_TRUE(listener.seen.empty());
  EXPECT_EQ(cubit.mode(), ThemeMode::light);
  // The default mode is not written back, so the store still shows that no choice was made.
  EXPECT_FALSE(store_->containsKey(kTheme));
}

TEST_F(AppThemeCubitTest, LoadInitPublishesAStoredModeAndReportsAnUnknownOne) {
  struct Row {
    QString stored;
    std::optional<ThemeMode> published;  // none: nothing reaches the listeners
  };
  // The light row matters although the cubit already starts light: a stored mode is published even
  // when it changes nothing.
  const std::vector<Row> rows{{"ThemeMode.dark", ThemeMode::dark},
                              {"ThemeMode.system", ThemeMode::system},
                              {"ThemeMode.light", ThemeMode::light},
                              {"dark", std::nullopt},
                              {"ThemeMode.purple", std::nullopt}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored.toStdString());
    store_->setString(kTheme, row.stored);
    // A new cubit for each row starts from light again, so a mode restored by an earlier row
    // cannot hide a failure.
    AppThemeCubit cubit(store_);
    Listener listener(cubit, *store_);
    CapturedMessages messages;

    awaitTask(cubit.loadInit());

    if (row.published) {
      ASSERT_EQ(listener.seen.size(), 1u);
      EXPECT_EQ(listener.seen[0].mode, *row.published);
      EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    } else {
      EXPECT_TRUE(listener.seen.empty());
      EXPECT_EQ(cubit.mode(), ThemeMode::light);
      EXPECT_TRUE(messages.contains("Unknown ThemeMode: " + row.stored)) << messages.texts.join('\n').toStdString();
    }
    EXPECT_EQ(store_->getString(kTheme), row.stored);  // read, never rewritten
  }
}

TEST_F(AppThemeCubitTest, FactoryStartsLightAndRestoresOnTheEventLoop) {
  store_->setString(kTheme, QStringLiteral("ThemeMode.dark"));
  const auto cubit = makeAppThemeCubit(store_);
  Listener listener(*cubit, *store_);

  EXPECT_EQ(cubit->mode(), ThemeMode::light);  // what the first frame sees
  // The listener was attached after the factory returned, so it sees the restored mode only if the
  // factory leaves that work to the event loop. Had it been published earlier, this wait would
  // time out.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !listener.seen.empty(); }));
  EXPECT_EQ(cubit->mode(), ThemeMode::dark);
  EXPECT_EQ(listener.seen.size(), 1u);
}

TEST_F(AppThemeCubitTest, SetThemePublishesEveryChoiceBeforeStoringIt) {
  AppThemeCubit cubit(store_);
  Listener listener(cubit, *store_);
  // light is already active and still published; the last of two quick choices wins.
  const std::vector<ThemeMode> choices{ThemeMode::light, ThemeMode::dark, ThemeMode::dark, ThemeMode::system};
  // Each choice is awaited, so its storing is finished before the next one is published.
  for (const ThemeMode mode : choices) awaitTask(cubit.setTheme(mode));

  ASSERT_EQ(listener.seen.size(), choices.size());
  // For light, dark, dark, system the listener must find nothing, then light, dark and dark in the
  // store: always the choice before. Storing first would show the new mode already at the first
  // step.
  std::optional<QString> before;  // what the store held when each choice was published
  for (size_t i = 0; i < choices.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(listener.seen[i].mode, choices[i]);
    EXPECT_EQ(listener.seen[i].stored, before);
    before = themeModeName(choices[i]);
  }
  EXPECT_EQ(cubit.mode(), ThemeMode::system);
  EXPECT_EQ(store_->getString(kTheme), QStringLiteral("ThemeMode.system"));
}

}  // namespace app_theme_cubit_test
