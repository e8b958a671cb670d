#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "core/common/widgets/modal/sheet_surface.h"

class QLabel;
class QuickLinkCubit;
class ReorderableColumn;
class AppCustomizationCubit;

// The sheet on which the member picks and orders the home page's shortcuts: a row per entry of
// the quick-link holder, ticked when shown, re-ordered by each row's handle; a row whose feature is
// switched off takes no space but keeps its place. It loads the stored list when it opens and
// rebuilds on every state; each tap and drop is saved at once.
class QuickLinksSheet : public SheetSurface {
  Q_OBJECT

 public:
  enum class Kind { links, simulators };
  static constexpr int kWidth = 450;
  static constexpr qreal kHeight = 0.8;  // of the window

  QuickLinksSheet(Kind kind, std::function<void()> onClose, QWidget* parent);

  Kind kind() const { return kind_; }
  QLabel* counter() const { return counter_; }
  ReorderableColumn* rows() const { return rows_; }
  // The entry row at a position of the holder's list (hidden when its feature is off).
  QWidget* row(int index) const;
  QSize sizeHint() const override;
  // What the close button does (the openers close this sheet).
  void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int limit() const;
  void rebuild();
  void tap(int index);

  Kind kind_;
  std::function<void()> onClose_;
  std::shared_ptr<QuickLinkCubit> links_;
  std::shared_ptr<AppCustomizationCubit> customization_;
  QLabel* counter_ = nullptr;
  ReorderableColumn* rows_ = nullptr;
};

class QuickLinksModal : public QuickLinksSheet {
  Q_OBJECT

 public:
  explicit QuickLinksModal(std::function<void()> onClose, QWidget* parent);
  // Opens the sheet over the window of `context`, closed by its close button.
  static QuickLinksModal* open(QWidget* context);
};

class SimulatorQuickLinksModal : public QuickLinksSheet {
  Q_OBJECT

 public:
  explicit SimulatorQuickLinksModal(std::function<void()> onClose, QWidget* parent);
  static SimulatorQuickLinksModal* open(QWidget* context);
};
