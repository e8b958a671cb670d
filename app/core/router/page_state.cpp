/*
 * Carries what a user left in a page (text, index, scroll place, paths, files) from a view being
 * let go to the view built in its place. A page gets its keeper from PageState::of() and registers
 * save and restore pairs through keep() and its typed forms. collect() walks a view's keepers into
 * one map. While a Return made from that map is alive, new keepers draw their part from it, and
 * keep() restores each value as its key is registered. So the new view must be built within the
 * Return's lifetime, making its keepers in the same order as before.
 */
#include "core/router/page_state.h"

#include <QAbstractScrollArea>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>

#include "core/common/widgets/lists/status_list_view.h"

namespace {

constexpr const char* kKeeperName = "PageState";
constexpr const char* kFileHoldName = "PageFile";
// Where collect() files the held files; no page class is named so.
constexpr const char* kFilesKey = "#files";

// Waits for the scroll range to reach the value, then puts the bar there and goes.
class ScrollReturn : public QObject {
 public:
  // Being a child of the bar, it dies with it, so the bare pointer cannot dangle.
  ScrollReturn(QScrollBar* bar, int value) : QObject(bar), bar_(bar), value_(value) {
    setObjectName(QStringLiteral("ScrollReturn"));
    connect(bar, &QScrollBar::rangeChanged, this, &ScrollReturn::tryNow);
  }
  void tryNow() {
    // With a value of 900 and a maximum of 400, setValue would clamp to 400, so it waits; once the
    // range grows to 1200 the bar goes to 900.
    if (bar_->maximum() < value_) return;
    bar_->setValue(value_);
    deleteLater();
    // deleteLater() acts only back in the event loop; without the disconnect, a range change
    // before then would pull the bar back again.
    disconnect(bar_, nullptr, this, nullptr);
  }

 private:
  QScrollBar* bar_;
  int value_;
};

// The innermost live Return, or null when no view is being rebuilt.
PageState::Return* returning = nullptr;
quint64 serials = 0;

}  // namespace

// Owns a file on disk: the last share to go deletes it. Copying is barred because a dying copy
// would remove the file under the other.
struct PageState::HeldFile {
  explicit HeldFile(QString path) : path(std::move(path)) {}
  ~HeldFile() { QFile::remove(path); }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  QString path;
};

// Ties a share of a file to the life of its parent object.
class PageState::FileHold : public QObject {
 public:
  FileHold(QObject* holder, std::shared_ptr<HeldFile> file) : QObject(holder), file_(std::move(file)) {
    setObjectName(QString::fromLatin1(kFileHoldName));
  }
  const std::shared_ptr<HeldFile>& file() const { return file_; }

 private:
  std::shared_ptr<HeldFile> file_;
};

struct PageState::HeldFiles {
  std::vector<std::shared_ptr<HeldFile>> files;
};

void scrollBackTo(QAbstractScrollArea* area, int value) {
  if (!area) return;
  // At most one return waits on a bar, so an older target cannot override the newer one.
  cancelScrollBack(area);
  (new ScrollReturn(area->verticalScrollBar(), value))->tryNow();
}

void cancelScrollBack(QAbstractScrollArea* area) {
  if (!area) return;
  QScrollBar* bar = area->verticalScrollBar();
  for (QObject* earlier : bar->findChildren<QObject*>(QStringLiteral("ScrollReturn"), Qt::FindDirectChildrenOnly))
    delete earlier;
}

PageState::PageState(QWidget* page, QString pageClass, QVariantMap returned)
    : QObject(page), pageClass_(std::move(pageClass)), serial_(++serials), returned_(std::move(returned)) {
  setObjectName(QString::fromLatin1(kKeeperName));
}

// A page has one keeper, and later calls find it before the count below is touched, so asking
// twice does not shift the scopes.
PageState& PageState::of(QWidget* page) {
  Q_ASSERT(page);
  if (auto* keeper = page->findChild<PageState*>(QString::fromLatin1(kKeeperName), Qt::FindDirectChildrenOnly))
    return *keeper;
  const QString pageClass = QString::fromLatin1(page->metaObject()->className());
  QVariantMap returned;
  if (returning) {
    // Counted even when the state has nothing for this page, as collect() counts pages that saved
    // nothing: the second page of a class reads "Class#2" either way.
    const int made = ++returning->made_[pageClass];
    const QString scope = made > 1 ? pageClass + QStringLiteral("#") + QString::number(made) : pageClass;
    returned = returning->state_.value(scope).toMap();
  }
  return *new PageState(page, pageClass, std::move(returned));
}

// Returns nest: each remembers the one before it and puts it back when destroyed, so they must end
// in reverse order of creation.
PageState::Return::Return(QVariantMap state) : state_(std::move(state)), outer_(returning) {
  files_ = state_.take(QString::fromLatin1(kFilesKey)).value<HeldFiles>().files;
  returning = this;
}

void PageState::Return::handFilesTo(QWidget* view) {
  if (view)
    for (const std::shared_ptr<HeldFile>& file : files_) new FileHold(view, file);
  // With a null view no hold was made, so the files are deleted here unless someone else has a
  // share.
  files_.clear();
}

void PageState::holdFile(QObject* holder, const QString& path) {
  auto file = std::make_shared<HeldFile>(path);
  // Without a holder the only share ends with this function, and the file is removed at once.
  if (holder) new FileHold(holder, std::move(file));
}

PageState::Return::~Return() { returning = outer_; }

PageState& PageState::keepText(const QString& key, QWidget* field) {
  QPointer<QLineEdit> line = qobject_cast<QLineEdit*>(field);
  QPointer<QPlainTextEdit> plain = qobject_cast<QPlainTextEdit*>(field);
  QPointer<QTextEdit> rich = qobject_cast<QTextEdit*>(field);
  // The field may be a wrapper around an editor: the first line edit inside is taken, then a plain
  // text edit, then a rich one.
  if (field && !line && !plain && !rich) {
    line = field->findChild<QLineEdit*>();
    if (!line) plain = field->findChild<QPlainTextEdit*>();
    if (!line && !plain) rich = field->findChild<QTextEdit*>();
  }
  return keep(
      key,
      [line, plain, rich]() -> QVariant {
        QString text;
        if (line)
          text = line->text();
        else if (plain)
          text = plain->toPlainText();
        else if (rich)
          text = rich->toPlainText();
        // An empty field is the fresh page's own.
        return text.isEmpty() ? QVariant() : QVariant(text);
      },
      [line, plain, rich](const QVariant& value) {
        const QString text = value.toString();
        // The page's own reactions to a changed text (counters, the send button) follow.
        if (line) {
          line->setText(text);
        } else if (plain) {
          plain->setPlainText(text);
          // setPlainText() leaves the cursor at the start, so typing would go in before the
          // restored text.
          plain->moveCursor(QTextCursor::End);
        } else if (rich) {
          rich->setPlainText(text);
          rich->moveCursor(QTextCursor::End);
        }
      });
}

PageState& PageState::keepIndex(const QString& key, QObject* object) {
  // Guarded, as the keeper belongs to the page and may outlive the object; a deleted one saves
  // nothing.
  QPointer<QObject> held = object;
  return keep(
      key,
      [held]() -> QVariant {
        if (!held) return {};
        const QVariant index = held->property("currentIndex");
        // Index 0 or below is not stored, so the rebuilt page keeps its own initial index.
        return index.toInt() > 0 ? index : QVariant();
      },
      [held](const QVariant& value) {
        if (held) held->setProperty("currentIndex", value.toInt());
      });
}

PageState& PageState::keepScroll(const QString& key, QAbstractScrollArea* area) {
  QPointer<QAbstractScrollArea> held = area;
  return keep(
      key,
      [held]() -> QVariant {
        if (!held || held->verticalScrollBar()->value() == 0) return {};
        return held->verticalScrollBar()->value();
      },
      [held](const QVariant& value) { scrollBackTo(held, value.toInt()); });
}

PageState& PageState::keepList(const QString& key, StatusListView* list) {
  QPointer<StatusListView> held = list;
  return keep(
      key, [held]() -> QVariant { return held ? held->place() : QVariant(); },
      [held](const QVariant& value) {
        if (held) held->returnTo(value);
      });
}

// The list is held by bare pointer, so it must live for as long as the keeper can be saved.
// `shown` runs after the list is filled.
PageState& PageState::keepPaths(const QString& key, QStringList* paths, std::function<void()> shown) {
  return keep(
      key, [paths]() -> QVariant { return paths->isEmpty() ? QVariant() : QVariant(*paths); },
      [paths, shown = std::move(shown)](const QVariant& value) {
        *paths = value.toStringList();
        if (shown) shown();
      });
}

// The restore runs before this returns, so whatever it touches must be ready by then.
PageState& PageState::keep(const QString& key, Save save, Restore restore) {
  Q_ASSERT_X(std::none_of(fields_.begin(), fields_.end(), [&](const Field& field) { return field.key == key; }),
             "PageState::keep", "a key is kept twice");
  fields_.push_back(Field{key, std::move(save), std::move(restore)});
  if (returned_.contains(key)) {
    // Taken out, so a value is restored once.
    const QVariant value = returned_.take(key);
    if (fields_.back().restore) fields_.back().restore(value);
  }
  return *this;
}

QVariantMap PageState::save() const {
  QVariantMap state;
  for (const Field& field : fields_) {
    const QVariant value = field.save ? field.save() : QVariant();
    if (value.isValid()) state.insert(field.key, value);
  }
  return state;
}

QVariantMap PageState::collect(QWidget* root) {
  QVariantMap state;
  if (!root) return state;
  // Filed by the order the keepers were made in, as a view built again makes them.
  QList<PageState*> keepers = root->findChildren<PageState*>(QString::fromLatin1(kKeeperName));
  // Two pages of one class with serials 4 and 9 become "Class" and "Class#2", wherever they sit in
  // the widget tree.
  std::sort(keepers.begin(), keepers.end(),
            [](const PageState* a, const PageState* b) { return a->serial_ < b->serial_; });
  QHash<QString, int> made;
  for (const PageState* keeper : keepers) {
    const int count = ++made[keeper->pageClass_];
    const QString scope =
        count > 1 ? keeper->pageClass_ + QStringLiteral("#") + QString::number(count) : keeper->pageClass_;
    const QVariantMap part = keeper->save();
    if (!part.isEmpty()) state.insert(scope, part);
  }
  // Shares of the files, so that they outlive the view that is let go.
  HeldFiles held;
  for (QObject* object : root->findChildren<QObject*>(QString::fromLatin1(kFileHoldName)))
    if (auto* hold = dynamic_cast<FileHold*>(object)) held.files.push_back(hold->file());
  if (!held.files.empty()) state.insert(QString::fromLatin1(kFilesKey), QVariant::fromValue(held));
  return state;
}
