#pragma once

// What a page had in hand when the router let its view go: typed texts, chosen pictures, the
// chosen tab, how far a list was loaded and scrolled. The router builds a page three or more
// levels down again when it comes back on top; the page declares its fields once here and finds
// them as they were left.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

class QAbstractScrollArea;
class QWidget;
class StatusListView;

// The keeper of one page's state: a child of the page's widget that knows the page's fields by a
// key. The router asks the keepers inside a view it drops for their state (collect) and, while it
// builds the view again for the same page, hands it back (Return): each field gets its value the
// moment the page declares it, so a page that declares its fields before its first request asks
// for what the member had (the search text) and not for a fresh start. Each page on the stack
// keeps its own; popping it, or opening the page anew, starts from nothing. UI thread only.
class PageState : public QObject {
  Q_OBJECT
  // A file held by a page (holdFile), removed when the last share of it goes; the object inside the
  // page that holds a share; the shares a view's state carries.
  struct HeldFile;
  class FileHold;
  struct HeldFiles;

 public:
  using Save = std::function<QVariant()>;
  using Restore = std::function<void(const QVariant&)>;

  // The keeper of `page`, made the first time it is asked for (in the page's constructor). Its
  // state is filed under the page's class, so several pages in one view keep theirs apart.
  static PageState& of(QWidget* page);

  // The text of a line edit or a text edit, or of the first one inside `field` (a kit field).
  PageState& keepText(const QString& key, QWidget* field);
  // An object's "currentIndex" (tab bars, tab widgets, stacks, combo boxes).
  PageState& keepIndex(const QString& key, QObject* object);
  // The vertical scroll place; put back once the content is tall enough to hold it.
  PageState& keepScroll(const QString& key, QAbstractScrollArea* area);
  // How many rows a paged list had and where it was scrolled: the list asks its next pages again
  // until it has as many, then scrolls back.
  PageState& keepList(const QString& key, StatusListView* list);
  // Paths of chosen files the page holds in `paths` (a member of the page); `shown` redraws them.
  PageState& keepPaths(const QString& key, QStringList* paths, std::function<void()> shown = {});
  // Anything else: what to keep (an invalid value keeps nothing) and how to put it back.
  PageState& keep(const QString& key, Save save, Restore restore);

  // A file the page made for itself (a picture taken with the camera), held by `holder`, an object
  // inside the page: it goes with the page, not with the page's view. When the router lets the view
  // go, the file goes with the page's kept state and comes back to the view built again; it is
  // removed once nothing holds it: the page left the stack (popped, replaced, dropped), or, for a
  // page outside the router, its holder went. A null holder removes the file at once.
  static void holdFile(QObject* holder, const QString& path);

  QVariantMap save() const;

  // The state of every keeper inside `root`, with the files held inside it (holdFile); empty when
  // there is neither.
  static QVariantMap collect(QWidget* root);

  // While one lives, the keepers made take their fields' values from `state` (what collect() took
  // from the page's earlier view). The router holds one around building a page again.
  class Return {
   public:
    explicit Return(QVariantMap state);
    ~Return();
    Return(const Return&) = delete;
    Return& operator=(const Return&) = delete;

    // The files the earlier view held go to `view`, the view built again; those no view takes are
    // removed with this.
    void handFilesTo(QWidget* view);

   private:
    friend class PageState;
    QVariantMap state_;
    std::vector<std::shared_ptr<HeldFile>> files_;
    QHash<QString, int> made_;
    Return* outer_;
  };

 private:
  PageState(QWidget* page, QString pageClass, QVariantMap returned);
  struct Field {
    QString key;
    Save save;
    Restore restore;
  };
  // The page's class as the keeper was made (a base class's constructor may make it), and the
  // order keepers were made in: collect() files their state by both.
  QString pageClass_;
  quint64 serial_;
  // What is still to be handed to fields not declared yet.
  QVariantMap returned_;
  std::vector<Field> fields_;
};

// Scrolls `area` to `value` as soon as its range holds it (at once when it does already); a
// later call for the same area replaces the earlier one. Content that comes in after the page is
// built (a list's rows) thus finds its place again.
void scrollBackTo(QAbstractScrollArea* area, int value);
// Drops the scroll place scrollBackTo() still waits to put `area` at.
void cancelScrollBack(QAbstractScrollArea* area);
