#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class RoundedButton;

// Opens the profile editing page on `tab` for a section's edit button; the account area installs
// it, so the shared header needs no page of its own.
using SectionEditOpener = std::function<void(QWidget* context, const QString& tab)>;
void setSectionEditOpener(SectionEditOpener opener);

// A section's title row: the title, with an optional small view 4 pixels before it, and, when a
// route name is given, an edit button at the end that opens the profile editing page on `tab`.
class SectionHeader : public QWidget {
  Q_OBJECT

 public:
  // Wide enough for "Edit" and its pen side by side.
  static constexpr int kEditWidth = 72;

  // The header takes `icon` as its child when one is given.
  explicit SectionHeader(QString title, QWidget* icon = nullptr, QWidget* parent = nullptr);
  // With the edit action: the button (labelled `actionLabel`) shows only when `routeName` is
  // given; the route name itself is not otherwise used.
  SectionHeader(QString title, std::optional<QString> actionLabel, std::optional<QString> routeName,
                QWidget* icon = nullptr, QString tab = QStringLiteral("0"), QWidget* parent = nullptr);

  QString title() const;
  QString tab() const { return tab_; }
  // The edit button, or null when the header has none.
  RoundedButton* editButton() const { return edit_; }

 private:
  void restyle();

  QLabel* title_ = nullptr;
  RoundedButton* edit_ = nullptr;
  QString tab_ = QStringLiteral("0");
};
