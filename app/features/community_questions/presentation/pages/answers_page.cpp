/*
 * Builds the page of answers to one question and keeps it in step with a comment bloc whose states
 * may concern other threads too. The constructor lays out the question block, thread, picture
 * strip and composer, and then asks the first page. Requests go out as events; onState takes a
 * thread state only when its key equals requestKey_, and a post's outcome only while posting_ is
 * set and the question matches. A successful post empties the composer and reads the thread again.
 * rows_ feeds the cards and images_ the strip, so each has to change together with what it feeds.
 */
#include "features/community_questions/presentation/pages/answers_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/furniture/round_icon_button.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/router/page_state.h"
#include "core/utils/picture_limit.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/widgets/auth_page_parts.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "features/comment/presentation/widgets/comment_box.h"
#include "features/comment/presentation/widgets/comment_card.h"
#include "features/comment/presentation/widgets/comment_rate_listener.h"
#include "features/comment/presentation/widgets/thread_rows.h"

namespace {

// Every caller builds the id from an integer: anything but plain digits names no question.
std::optional<qint64> parseQuestionId(const QString& id) {
  // Eighteen digits always fit into a qint64, so the conversion below cannot overflow. "42" gives
  // 42 and "007" gives 7, while "-1", "4 2" and an empty id give none.
  if (id.isEmpty() || id.size() > 18) return std::nullopt;
  for (QChar c : id)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  return id.toLongLong();
}

// One attached picture: the file cropped into a rounded box, with its remove button at the top
// right. The picture is decoded once, off the UI thread and at the box's size, so a large photo
// costs the window nothing.
class Thumbnail : public QWidget {
 public:
  Thumbnail(const QString& path, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("answerThumbnail"));
    // Comes before the load and the button: size() is handed to the decoder, and width() places
    // the button.
    setFixedSize(AnswersPage::kThumbnailSize);
    // Until the callback brings the picture, image_ is null and paintEvent shows the plain fill;
    // update() then asks for the repaint.
    loadChosenPicture(this, path, size(), [this](QImage image) {
      image_ = std::move(image);
      update();
    });
    remove = new RoundIconButton(KitGlyph::cross, 22, this);
    remove->setObjectName(QStringLiteral("answerThumbnailRemove"));
    remove->setToolTip(QStringLiteral("Remove"));
    remove->setAccessibleName(QStringLiteral("Remove"));
    // Four pixels from the top and right edges: in a box 100 wide, a button 22 wide starts at 100
    // - 22 - 4 = 74.
    remove->move(width() - remove->width() - 4, 4);
  }
  // A child of the thumbnail and deleted with it. Public, so that the page can connect its click.
  RoundIconButton* remove;

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeData& theme = kitTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 10, 10);
    // Set before both the fill and the picture, so that each gets the rounded corners.
    painter.setClipPath(clip);
    painter.fillRect(rect(), theme.roles.chipFill);
    if (!image_.isNull()) {
      // The picture covers the whole box and its overhang is cut evenly. An image of 200 x 100 in
      // the 100 x 70 box grows to 140 x 70 and starts at (100 - 140) / 2 = -20, which loses 20
      // pixels on either side.
      const QSize shown = image_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
      const QRect target((width() - shown.width()) / 2, (height() - shown.height()) / 2, shown.width(), shown.height());
      painter.drawImage(target, image_);
    }
  }

 private:
  QImage image_;
};

}  // namespace

// The page comes back without a parent, so the caller has to give it one or delete it.
AnswersPage* AnswersPage::create(QString id, QString answer, QWidget* context,
                                 std::optional<AnsweredQuestion> question) {
  auto* page =
      new AnswersPage(std::move(id), std::move(answer), lookUp<CommentBloc>(context), lookUp<AuthBloc>(context));
  if (question) page->setQuestion(*question);
  return page;
}

void AnswersPage::setQuestion(const AnsweredQuestion& question) {
  // The asker's text shows cut when long, with a way to read on.
  if (ReadMore* more = setLongPlainText(questionTitle_, question.title, kQuestionCut))
    more->setOpenHeight(kQuestionOpenHeight);
  QStringList byline;
  // Blank parts are skipped, so that no separator stands alone: "Sam" and "2 days ago" give "Sam ·
  // 2 days ago", and without a date just "Sam".
  for (const QString& part : {cutShortText(question.asker), cutShortText(question.posted)})
    if (!part.trimmed().isEmpty()) byline << part.trimmed();
  questionByline_->setText(byline.join(QStringLiteral(" · ")));
  questionByline_->setVisible(!byline.isEmpty());
  if (ReadMore* more = setLongPlainText(questionBody_, question.body, kQuestionCut))
    more->setOpenHeight(kQuestionOpenHeight);
  questionBody_->setVisible(!question.body.trimmed().isEmpty());
  // A byline alone does not open the block; it takes a title or a body.
  question_->setVisible(!question.title.trimmed().isEmpty() || !question.body.trimmed().isEmpty());
}

AnswersPage::AnswersPage(QString id, QString answer, std::shared_ptr<CommentBloc> bloc, std::shared_ptr<AuthBloc> auth,
                         QWidget* parent)
    : QWidget(parent),
      questionId_(parseQuestionId(id)),
      focusComposer_(answer == QStringLiteral("true")),
      bloc_(std::move(bloc)),
      auth_(std::move(auth)) {
  setObjectName(QStringLiteral("AnswersPage"));
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 8);
  column->setSpacing(8);

  auto* header = new QHBoxLayout;
  header->setSpacing(12);
  header->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, this));
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("answersTitle"));
  title_->setTextFormat(Qt::PlainText);
  title_->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
  header->addWidget(title_, 1);
  column->addLayout(header);

  // The question being answered, above its answers.
  question_ = new QWidget(this);
  question_->setObjectName(QStringLiteral("answersQuestion"));
  auto* questionColumn = new QVBoxLayout(question_);
  questionColumn->setContentsMargins(0, 4, 0, 8);
  questionColumn->setSpacing(4);
  // Plain text format keeps markup typed into a question from being rendered.
  const auto questionLabel = [this](const char* name) {
    auto* label = new QLabel(question_);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
  };
  questionTitle_ = questionLabel("answersQuestionTitle");
  questionByline_ = questionLabel("answersQuestionByline");
  questionBody_ = questionLabel("answersQuestionBody");
  questionColumn->addWidget(questionTitle_);
  questionColumn->addWidget(questionByline_);
  questionColumn->addWidget(questionBody_);
  // Stays hidden until setQuestion brings a title or a body.
  question_->hide();
  column->addWidget(question_);

  thread_ = new StatusListView(this);
  thread_->setObjectName(QStringLiteral("answersThread"));
  thread_->setLoadingSpinner();
  thread_->setRowSpacing(12);
  thread_->setEstimatedRowHeight(200);
  auto* none = new QLabel(QStringLiteral("No comments yet."));
  none->setObjectName(QStringLiteral("answersEmpty"));
  none->setAlignment(Qt::AlignCenter);
  thread_->setEmptyView(none);
  auto* room = new QWidget;
  room->setFixedHeight(100);
  thread_->setFooter(room);
  // The view asks for cards by index and buildCard reads them from rows_, so the view's rows and
  // that list have to stay in step.
  thread_->setRowBuilder([this](int index) { return buildCard(index); });
  // The end of the rows asks the next page; "Try Again" asks a failed one again, or the thread
  // afresh when its first page failed.
  connect(thread_, &StatusListView::nextRequested, this, &AnswersPage::fetchNext);
  connect(thread_, &StatusListView::retryRequested, this, [this] {
    const auto* loaded = bloc_ ? std::get_if<CommentLoaded>(&bloc_->state()) : nullptr;
    if (loaded && requestKey_ && loaded->key == *requestKey_ && loaded->nextPageError)
      fetchNext();
    else
      fetch();
  });
  column->addWidget(thread_, 1);

  stripScroll_ = new QScrollArea(this);
  stripScroll_->setObjectName(QStringLiteral("answersStrip"));
  stripScroll_->setFixedHeight(kStripHeight);
  stripScroll_->setFrameShape(QFrame::NoFrame);
  stripScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  stripScroll_->setWidgetResizable(true);
  stripScroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  strip_ = new QWidget(stripScroll_);
  strip_->setAutoFillBackground(false);
  stripRow_ = new QHBoxLayout(strip_);
  stripRow_->setContentsMargins(0, 15, 0, 15);
  stripRow_->setSpacing(10);
  // The stretch holds the thumbnails to the left. rebuildStrip counts on it being the last item
  // and the one that is never taken out.
  stripRow_->addStretch(1);
  stripScroll_->setWidget(strip_);
  stripScroll_->viewport()->setAutoFillBackground(false);
  // Only pictures waiting to be sent take room from the thread: without them the thread runs
  // down to the composer.
  stripScroll_->hide();
  column->addWidget(stripScroll_);

  box_ = new CommentBox(auth_, QStringLiteral("Write your answer"), focusComposer_, this);
  connect(box_, &CommentBox::filePicked, this, &AnswersPage::addImage);
  connect(box_, &CommentBox::sendRequested, this, &AnswersPage::send);
  column->addWidget(box_);
  // Follows the building of the strip and the composer, since it takes box_ and its callback works
  // on stripRow_. Paths written into images_ from outside show nothing until that callback
  // rebuilds the strip.
  PageState::of(this).keepText(QStringLiteral("answer"), box_).keepPaths(QStringLiteral("pictures"), &images_, [this] {
    rebuildStrip();
  });

  kitFollowLook(this, [this] {
    QPalette look = palette();
    look.setColor(QPalette::Window, kitTheme(this).surface());
    setPalette(look);
    const ThemeData& theme = kitTheme(this);
    // Each style sheet is replaced as a whole, so size and weight are repeated beside the colour.
    // A change to the title's font has to be made here as well as where the label is created.
    title_->setStyleSheet(
        QStringLiteral("font-size: 18px; font-weight: 600; color: %1;").arg(theme.roles.titleInk.name()));
    questionTitle_->setStyleSheet(
        QStringLiteral("font-size: 16px; font-weight: 600; color: %1;").arg(theme.roles.strongText.name()));
    questionByline_->setStyleSheet(QStringLiteral("font-size: 12px; color: %1;").arg(theme.roles.mutedText.name()));
    questionBody_->setStyleSheet(QStringLiteral("font-size: 14px; color: %1;").arg(theme.textColor.name()));
  });

  // Without a bloc or a valid id the layout stands but nothing is asked, and rateListener_ stays
  // null. fetch makes the same test before it uses the listener.
  if (!bloc_ || !questionId_) return;
  // The listener and the connection come before the first fetch: fetch uses rateListener_, and
  // states published before the connection would go unseen.
  rateListener_ = new CommentRateListener(bloc_, this, [this] { fetch(); });
  connect(bloc_.get(), &StateNotifier::changed, this, &AnswersPage::onState);
  // Always from the first page, also when this question's thread is still the one held.
  fetch();
}

void AnswersPage::fetch() {
  if (!bloc_ || !questionId_) return;
  FetchComments event;
  event.id = *questionId_;
  event.commentable = Commentable::question;
  // Asks for the thread from its first page; fetchNext leaves this unset to continue the thread
  // held.
  event.refetch = true;
  event.sort = Sort::oldest;
  // Taken before the event is moved away and stored before it is added, because onState measures
  // the replies against this key.
  requestKey_ = event.key();
  rateListener_->setKey(requestKey_);
  bloc_->add(std::move(event));
}

void AnswersPage::fetchNext() {
  if (!bloc_ || !questionId_ || !requestKey_) return;
  // Only this page's thread, loaded, continues; the holder asks nothing past the last page.
  const auto* loaded = std::get_if<CommentLoaded>(&bloc_->state());
  // The bloc may by now hold another question's thread, and continuing that one would ask the
  // wrong pages.
  if (!loaded || loaded->key != *requestKey_) return;
  // A failed page may be asked again even when no next page address is held; without either there
  // is nothing left to ask.
  if (!loaded->data.nextPageUrl && !loaded->nextPageError) return;
  FetchComments event;
  event.id = *questionId_;
  event.commentable = Commentable::question;
  event.sort = Sort::oldest;
  bloc_->add(std::move(event));
}

void AnswersPage::onState() {
  const CommentState& state = bloc_->state();
  if (!requestKey_) return;
  if (const auto* loaded = std::get_if<CommentLoaded>(&state)) {
    if (loaded->key != *requestKey_) return;
    // The thread's own count, from its first page on; the rows so far where it says less.
    const qint64 count = std::max<qint64>(loaded->data.total, loaded->data.data.size());
    // The larger number wins: a total of 40 with 22 rows loaded reads "Answers (40)", and a total
    // of 0 with 5 rows reads "Answers (5)".
    title_->setText(QStringLiteral("Answers (") + QString::number(count) + QStringLiteral(")"));
    showThreadRows(thread_, rows_, loaded->data, loaded->nextPageError);
    return;
  }
  if (const auto* loading = std::get_if<CommentLoading>(&state)) {
    if (loading->key != *requestKey_) return;
    title_->clear();
    // Read afresh: the cards are built again when the thread comes.
    rows_.clear();
    // rows_ is emptied first, so that a card asked for during the reset gets nullptr from
    // buildCard and not an old answer.
    thread_->resetRows();
    thread_->showLoading();
    return;
  }
  if (const auto* error = std::get_if<CommentError>(&state)) {
    if (error->key != *requestKey_) return;
    title_->clear();
    thread_->showFailure(error->message);
    return;
  }
  // Only the outcome of this page's own post: a post elsewhere neither reloads it nor empties
  // its pictures.
  const CommentAction* action = asCommentAction(state);
  if (!posting_ || !action || !action->key.isOf(Commentable::question, *questionId_)) return;
  if (std::holds_alternative<CommentActionSuccess>(state)) {
    // The flag drops before the reload, so the page takes another answer while the thread is read
    // again.
    posting_ = false;
    box_->clear();
    images_.clear();
    rebuildStrip();
    fetch();
  } else if (const auto* failed = std::get_if<CommentActionError>(&state)) {
    // The text and the pictures are left as they are, so the answer can be sent again; dropping
    // the flag lets send through.
    posting_ = false;
    if (OverlayHost* host = OverlayHost::of(this)) host->showSnackBar(failed->message, MessageType::error);
  }
}

// Wraps the card in a holder that centres it across the row. The holder has no parent when
// returned, so the view that asked for it has to take it over; an index outside rows_ gives
// nullptr.
QWidget* AnswersPage::buildCard(int index) {
  if (index < 0 || index >= rows_.size()) return nullptr;
  auto* holder = new QWidget;
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new CommentCard(rows_.at(index), bloc_, holder), 0, Qt::AlignHCenter);
  return holder;
}

void AnswersPage::send(const QString& text) {
  // A second tap while the post runs would post it twice.
  if (posting_ || !questionId_ || !bloc_) return;
  // Set before the event is added, so that onState recognises the outcome as this page's own. Only
  // a success or an error of the post drops it again.
  posting_ = true;
  SaveComment event;
  event.id = *questionId_;
  event.comment = text;
  event.commentable = Commentable::question;
  // The pictures go out with the post but stay in images_ and in the strip until it succeeds.
  event.images = images_;
  bloc_->add(std::move(event));
}

void AnswersPage::addImage(const QString& path) {
  if (path.isEmpty()) return;
  // Duplicates are kept: the same path picked twice gives two thumbnails, which is why removal
  // goes by index and not by path.
  images_.append(path);
  rebuildStrip();
}

void AnswersPage::removeImage(int index) {
  // The tap's removal is delayed, so the list may have been emptied in the meantime; an index
  // outside it is ignored.
  if (index < 0 || index >= images_.size()) return;
  images_.removeAt(index);
  rebuildStrip();
}

void AnswersPage::rebuildStrip() {
  // Stops at one item, the trailing stretch.
  while (stripRow_->count() > 1) {
    QLayoutItem* item = stripRow_->takeAt(0);
    if (QWidget* widget = item->widget()) {
      // takeAt hands over the layout item but not the widget, so both are dealt with here. The
      // widget is hidden at once because deleteLater waits for the event loop, and the old
      // thumbnail would otherwise show among the new ones.
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  for (int i = 0; i < images_.size(); ++i) {
    // The click's removal waits for the next turn of the event loop, because it rebuilds the strip
    // and so disposes of the very button whose signal is still being delivered.
    auto* thumbnail = new Thumbnail(images_.at(i), strip_);
    // The tap removes its own file; the strip is built again, so the index stays right.
    connect(thumbnail->remove, &QPushButton::clicked, this,
            [this, i] { QTimer::singleShot(0, this, [this, i] { removeImage(i); }); });
    // Inserting at i keeps the stretch last: two pictures take places 0 and 1 and the stretch
    // moves to 2.
    stripRow_->insertWidget(i, thumbnail);
  }
  stripScroll_->setVisible(!images_.isEmpty());
}

void AnswersPage::mousePressEvent(QMouseEvent* event) {
  // A tap outside a text field takes the keyboard focus away.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  // The base class still gets the event for its default handling. A press that a child widget
  // accepts does not arrive here.
  QWidget::mousePressEvent(event);
}
