// The typewriter on a clock moved by hand: what each frame reveals, that every prefix renders
// as the block rules give it, completion exactly once, new texts while typing, and silence
// once the view is gone.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>

#include "features/test/presentation/widgets/academic_text/academic_text_display.h"
#include "features/test/presentation/widgets/academic_text/typewriter_academic_text_display.h"
#include "support/eventually.h"

namespace math_text_typewriter_test {

using namespace std::chrono_literals;

class TypewriterTest : public ::testing::Test {
 protected:
  // A typewriter reading the hand-moved clock, one character per millisecond.
  TypewriterAcademicTextDisplay* typewriter(const QString& text) {
    auto* view = new TypewriterAcademicTextDisplay(
        text, 1ms, true, [this] { ++completions_; }, &window_);
    view->setClock([this] { return now_; });
    view->resize(500, 400);
    return view;
  }
  // Waits for the view's first frame, which starts typing (and at once completes an empty text).
  bool firstFrame(TypewriterAcademicTextDisplay* view) {
    return eventually([&] { return view->isTyping() || completions_ > 0; });
  }
  // Waits until the frame timer, had it still run, would have ticked `frames` times: a timer of
  // that many frames started now fires after it on any machine, as timers fire in order of their ends.
  static bool framesPassed(int frames) {
    QTimer later;
    later.setSingleShot(true);
    later.setTimerType(Qt::PreciseTimer);
    later.start(frames * TypewriterAcademicTextDisplay::kFrameMs);
    return eventually([&] { return !later.isActive(); });
  }
  void at(TypewriterAcademicTextDisplay* view, qint64 ms) {
    now_ = ms;
    view->advance();
  }

  QWidget window_;
  qint64 now_ = 1000;
  int completions_ = 0;
};

TEST_F(TypewriterTest, EachFrameRevealsWhatTheTimeAllowsAndRendersThatPrefix) {
  const QString text = "# Title\nSome **bold** $x^2$ text\n\n- one\n2. two\n$$\na+b\n$$\n> end";
  TypewriterAcademicTextDisplay* view = typewriter(text);
  EXPECT_FALSE(view->isTyping());
  EXPECT_EQ(view->displayedText(), "");
  ASSERT_TRUE(firstFrame(view));
  EXPECT_TRUE(view->isTyping());
  EXPECT_EQ(view->displayedText(), "#");  // the first character at once
  EXPECT_TRUE(view->cursorBar()->isVisibleTo(view));

  for (qint64 elapsed = 0; view->isTyping(); elapsed += 3) {
    at(view, 1000 + elapsed);
    const qsizetype expected = std::min<qsizetype>(text.size(), elapsed + 1);
    ASSERT_EQ(view->currentIndex(), expected);
    ASSERT_EQ(view->displayedText(), text.left(expected));
    ASSERT_EQ(view->display()->blocks(), parseAcademicBlocks(view->displayedText())) << expected;
  }
  EXPECT_EQ(view->displayedText(), text);
  EXPECT_FALSE(view->cursorBar()->isVisibleTo(view));
  EXPECT_EQ(completions_, 1);
}

TEST_F(TypewriterTest, CompletionIsCalledOnce) {
  TypewriterAcademicTextDisplay* view = typewriter("abc");
  ASSERT_TRUE(firstFrame(view));
  at(view, 5000);
  EXPECT_EQ(completions_, 1);
  at(view, 9000);
  view->setText("abcdef");  // once done, nothing changes
  at(view, 20000);
  ASSERT_TRUE(framesPassed(3));
  EXPECT_EQ(completions_, 1);
  EXPECT_EQ(view->displayedText(), "abc");
}

TEST_F(TypewriterTest, AnEmptyTextCompletesOnceAfterTheFirstFrame) {
  TypewriterAcademicTextDisplay* view = typewriter("");
  EXPECT_EQ(completions_, 0);
  ASSERT_TRUE(firstFrame(view));
  EXPECT_EQ(completions_, 1);
  EXPECT_FALSE(view->isTyping());
  EXPECT_EQ(view->display()->blockCount(), 0);
  at(view, 5000);
  EXPECT_EQ(completions_, 1);
}

TEST_F(TypewriterTest, ANewTextWhileTypingGoesOnFromTheCurrentIndex) {
  struct Row {
    const char* name;
    QString first, second;
    qsizetype finalIndex;
    QString finalText;
  };
  const std::vector<Row> rows{
      {"longer", "Hello world", "Hello there, everyone", 21, "Hello there, everyone"},
      {"shorter than what shows", "Hello world", "Hey", 5, "Hello"},  // ends, showing what it showed
  };
  for (const Row& row : rows) {
    completions_ = 0;
    now_ = 1000;
    TypewriterAcademicTextDisplay* view = typewriter(row.first);
    ASSERT_TRUE(firstFrame(view)) << row.name;
    at(view, 1004);
    ASSERT_EQ(view->displayedText(), "Hello") << row.name;
    view->setText(row.second);
    at(view, 1006);
    if (view->isTyping()) {
      EXPECT_EQ(view->displayedText(), row.second.left(7)) << row.name;  // index 5 went on to 7
    }
    at(view, 100000);
    EXPECT_EQ(view->currentIndex(), row.finalIndex) << row.name;
    EXPECT_EQ(view->displayedText(), row.finalText) << row.name;
    EXPECT_EQ(view->display()->blocks(), parseAcademicBlocks(row.finalText)) << row.name;
    EXPECT_EQ(completions_, 1) << row.name;
    delete view;
  }
}

TEST_F(TypewriterTest, AViewThatIsGoneCallsNothing) {
  for (bool started : {false, true}) {
    completions_ = 0;
    QPointer<TypewriterAcademicTextDisplay> view = typewriter("some text that takes a while");
    if (started) {
      ASSERT_TRUE(firstFrame(view));
      at(view, 1003);
    }
    delete view;
    now_ = 1000000;
    ASSERT_TRUE(framesPassed(3));
    EXPECT_EQ(completions_, 0) << started;
  }
}

TEST_F(TypewriterTest, OnTheRealClockTheWholeTextArrives) {
  int done = 0;
  auto view = std::make_unique<TypewriterAcademicTextDisplay>("Typed on the real clock: $a+b$.", 1ms, false,
                                                              [&done] { ++done; });
  ASSERT_TRUE(eventually([&] { return done > 0; }));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(view->displayedText(), view->text());
  EXPECT_FALSE(view->cursorBar()->isVisibleTo(view.get()));
}

TEST_F(TypewriterTest, CompletionMayCloseTheView) {
  QPointer<TypewriterAcademicTextDisplay> view;
  view = new TypewriterAcademicTextDisplay(
      "ab", 1ms, true, [&view] { delete view.data(); }, &window_);
  view->setClock([this] { return now_; });
  ASSERT_TRUE(eventually([&] { return view->isTyping(); }));
  now_ = 5000;
  view->advance();
  EXPECT_TRUE(view.isNull());
}

}  // namespace math_text_typewriter_test
