#pragma once

#include <QFrame>
#include <QString>
#include <optional>

#include "core/common/widgets/choice/searchable_choice_list.h"

class QToolButton;

// A drop-down over a SearchableChoiceList: a field that shows the choice (or the placeholder in the
// hint colour), a clear button while something is chosen, and a chevron; a tap opens a menu under
// it with a search box. Choosing or clearing reports the new key with `changed` (empty: cleared).
class SearchableChoiceDropdown : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 44;
  static constexpr int kMenuHeight = 320;

  explicit SearchableChoiceDropdown(QString placeholder, QString searchHint = QStringLiteral("Search..."),
                                    QWidget* parent = nullptr);
  ~SearchableChoiceDropdown() override;

  void setRows(QList<ChoiceItem> rows);
  // The menu's list: rows, favourites, the caller's matcher or search.
  SearchableChoiceList* list() const { return list_; }

  // Chooses the row of `key` without reporting it (empty: none).
  void setCurrentKey(const QString& key);
  QString currentKey() const { return current_ ? current_->key : QString(); }
  std::optional<ChoiceItem> current() const { return current_; }
  // What the field reads: the choice's text, or the placeholder.
  QString displayText() const;
  QString placeholder() const { return placeholder_; }
  // The placeholder's size in pixels (14 unless set); a choice keeps 14.
  void setPlaceholderPixelSize(int size);

  // Forgets the choice and reports it, as the clear button does.
  void clear();

  void openMenu();
  void closeMenu();
  bool isMenuOpen() const;
  QFrame* menu() const { return menu_; }
  QToolButton* clearButton() const { return clear_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void changed(const QString& key);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void choose(const ChoiceItem& item);
  void placeClear();
  void restyle();

  QString placeholder_;
  int placeholderPixelSize_ = 14;
  std::optional<ChoiceItem> current_;
  QList<ChoiceItem> rows_;
  QFrame* menu_ = nullptr;
  SearchableChoiceList* list_ = nullptr;
  QToolButton* clear_ = nullptr;
};
