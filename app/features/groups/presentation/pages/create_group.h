#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/utils/enums.h"

class AuthField;
class FilterdataCubit;
class GroupBloc;
class MemberAccountCubit;
class OverlaySheet;
class PhotoModal;
class QLabel;
class QToolButton;
class RoundedButton;
class SearchableChoiceDropdown;
class TextAreaField;

// The create-group page lives apart from the use case of the same name.
namespace groups {

// An on/off switch: a rounded track with a round knob, primary when on.
class GroupSwitch : public QAbstractButton {
  Q_OBJECT

 public:
  explicit GroupSwitch(bool on, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {44, 24}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The form that starts a new group: picture, title, description, target institution, open or
// closed, and whether the creator's e-mail address and phone number are shown. It answers only its
// own create: a join elsewhere neither closes it nor shows its message here.
class CreateGroup : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPictureSide = 64;

  // Null holders: those the view tree provides.
  explicit CreateGroup(QWidget* parent = nullptr, std::shared_ptr<GroupBloc> bloc = nullptr,
                       std::shared_ptr<FilterdataCubit> filter = nullptr,
                       std::shared_ptr<MemberAccountCubit> account = nullptr);

  // Opens the page in the side sheet over the window of `context`, with the holders it provides.
  static CreateGroup* open(QWidget* context);

  AuthField* titleField() const { return title_; }
  TextAreaField* descriptionField() const { return description_; }
  QWidget* pictureArea() const { return pictureArea_; }
  QToolButton* removePictureButton() const { return remove_; }
  SearchableChoiceDropdown* institutionField() const { return institution_; }
  QWidget* openBox() const { return openBox_; }
  QWidget* closedBox() const { return closedBox_; }
  GroupSwitch* emailSwitch() const { return email_; }
  GroupSwitch* phoneSwitch() const { return phone_; }
  RoundedButton* submitButton() const { return submit_; }
  // The picture sheet, while open.
  PhotoModal* photoModal() const;

  GroupType groupType() const { return groupType_; }
  const std::optional<QString>& image() const { return image_; }
  std::optional<qint64> institution() const { return institutionId_; }

  void setGroupType(GroupType type);
  void setImage(std::optional<QString> path);
  void openPictureSheet();
  // Checks the form and, when it passes, sends it.
  void submit();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void render();
  void renderInstitutions();
  void close();

  std::shared_ptr<GroupBloc> bloc_;
  std::shared_ptr<FilterdataCubit> filter_;
  std::shared_ptr<MemberAccountCubit> account_;
  QWidget* pictureArea_;
  QToolButton* remove_;
  AuthField* title_;
  TextAreaField* description_;
  SearchableChoiceDropdown* institution_;
  QWidget* openBox_;
  QWidget* closedBox_;
  GroupSwitch* email_;
  GroupSwitch* phone_;
  RoundedButton* submit_;
  QPointer<PhotoModal> photo_;
  QPointer<OverlaySheet> photoSheet_;

  GroupType groupType_ = GroupType::open;
  std::optional<qint64> institutionId_;
  std::optional<QString> image_;
  // Set while this page's own create is on its way.
  bool sending_ = false;
  bool institutionsShown_ = false;
};

}  // namespace groups
