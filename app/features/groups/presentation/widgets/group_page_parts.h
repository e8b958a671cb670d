#pragma once

// The pieces the group's own pages share: the holders they read, the admin block of the About
// and Members tabs, a member row, the gallery's thumbnail grid, and the way a page inside a side
// sheet opens a route.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "core/common/entities/user.h"
#include "core/common/widgets/info/section_header.h"
#include "features/groups/domain/entities/group.h"

class AuthBloc;
struct GroupDetailsLoaded;
class QScrollArea;
class QStackedWidget;
class CommentBloc;
class GroupBloc;
class GroupDetailsCubit;
class NetworkImage;
class PhotoPager;
class QLabel;
class RoundedButton;

// The app-wide holders a group page reads: those provided above `context`, else the registered ones.
struct GroupHolders {
  std::shared_ptr<GroupBloc> groups;
  std::shared_ptr<GroupDetailsCubit> details;
  std::shared_ptr<CommentBloc> comments;
  std::shared_ptr<AuthBloc> auth;

  static GroupHolders of(const QWidget* context);
};

namespace group_pages {

// A route id that names an item: a plain decimal number, nothing else.
std::optional<qint64> decimalId(const QString& text);

// Opens the route from a view; a view inside a side sheet closes that sheet first, so that the
// page opened is not left beneath it.
void openRoute(QWidget* from, const QString& name, const QVariantMap& params = {}, const QVariant& extra = {});

// The round picture of a member or group, with the person glyph when it cannot be had.
NetworkImage* roundPicture(int side, QWidget* parent);

// The outline icons of the information rows and the leave sheet.
QByteArray rowIcon(const char* body);

// The top row of the group's side sheets: back and the title.
QWidget* sheetTopRow(const QString& title, QWidget* parent);
// The page's fill follows the look's surface.
void followSurface(QWidget* page);

// The user record the chat header shows for a group's admin.
User chatPartnerOf(const User& admin);

}  // namespace group_pages

// The group's admin: picture, display name, "Contact Admin" and "View Profile" (both open the
// admin's card). A group without admin shows "--" and the placeholder picture, without buttons.
class GroupAdminBlock : public QWidget {
  Q_OBJECT

 public:
  explicit GroupAdminBlock(const std::optional<User>& admin, QWidget* parent = nullptr);

  QLabel* name() const { return name_; }
  NetworkImage* picture() const { return picture_; }
  RoundedButton* contactButton() const { return contact_; }
  RoundedButton* profileButton() const { return profile_; }

 private:
  QLabel* name_;
  NetworkImage* picture_;
  RoundedButton* contact_ = nullptr;
  RoundedButton* profile_ = nullptr;
};

// One member: picture, display name and a chevron; a tap opens the member's profile.
// "View all" after a list's first page: the section title, which runs `onTap` when tapped (or
// Enter or Space with the keyboard focus).
class GroupViewAll : public SectionHeader {
  Q_OBJECT

 public:
  GroupViewAll(std::function<void()> onTap, QWidget* parent = nullptr);

 protected:
  // Takes the press, so that the release that ends the tap comes here.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<void()> onTap_;
};

class GroupMemberRow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRadius = 20;

  explicit GroupMemberRow(GroupMember member, QWidget* parent = nullptr);

  const GroupMember& member() const { return member_; }
  NetworkImage* picture() const { return picture_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  GroupMember member_;
  NetworkImage* picture_;
};

// The gallery's pictures in two columns of square thumbnails 10 apart, rounded by 8; "No photos"
// when there is none, and "View all" after the thumbnails when asked for. A tap opens the photo
// pager at that picture.
class GroupThumbnailGrid : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kGap = 10;
  static constexpr int kRadius = 8;

  // `viewAll`, when given, adds the "View all" cell, which runs it when tapped.
  GroupThumbnailGrid(QList<GroupImage> images, std::function<void()> viewAll, QWidget* parent = nullptr);

  QList<NetworkImage*> thumbnails() const { return thumbnails_; }
  // Adds the pictures of a further page after those shown.
  void append(const QList<GroupImage>& images);
  // Opens the pager over every picture, at the one given; null without a window to show it in.
  PhotoPager* openAt(int index);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();
  void addThumbnail(const GroupImage& image);

  QList<GroupImage> images_;
  QList<NetworkImage*> thumbnails_;
  QWidget* none_ = nullptr;
  QWidget* viewAll_ = nullptr;
};

// The frame of the group's members and gallery sheets: back and the title, then by the details'
// state a small progress circle, the loaded content in a scrolling column, or nothing (a failure
// too). The details are read afresh when the sheet opens.
class GroupDetailsSheet : public QWidget {
  Q_OBJECT

 public:
  bool isLoading() const;
  QScrollArea* scrollArea() const { return scroll_; }

 protected:
  GroupDetailsSheet(const QString& objectName, const QString& title, QString slug, GroupHolders holders,
                    QWidget* parent);
  // Called at the end of the subclass's constructor: follows the details and asks for them.
  void start();
  // The content for loaded details.
  virtual QWidget* buildLoaded(const GroupDetailsLoaded& loaded) = 0;
  // Called when the content goes.
  virtual void dropped() {}
  // The content was scrolled to its end, or is too short to scroll: the next page, if any.
  virtual void more() {}
  // Asks `more` after the layout settles when the content does not fill the sheet, so a short
  // first page still leads on to the next.
  void fillLater();

  const GroupHolders& holders() const { return holders_; }

 private:
  void render();

  QString slug_;
  GroupHolders holders_;
  QStackedWidget* stack_;
  QWidget* nothing_;
  QWidget* loading_;
  QScrollArea* scroll_;
};
