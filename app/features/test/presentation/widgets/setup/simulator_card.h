#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <memory>

#include "core/utils/enums.h"

class AuthBloc;
class QPainter;
class QRectF;
class ClassroomCubit;

// The colours of a simulator card for a type word and brightness; pictures are named, not shipped.
struct SimulatorUIConfig {
  QColor background;
  QColor border;
  QColor titleColor;
  QColor textColor;
  QString icon;
  QString backgroundImage;

  static SimulatorUIConfig fromType(const QString& type, bool dark);
  bool operator==(const SimulatorUIConfig&) const = default;
};

// Draws the face of a simulator's card over the whole of `card`: the rounded card in `config`'s
// colours with the background picture in its bottom corner (the left one for JAMB, the right for
// the others), then the simulator's icon in `icon`, or without the picture a badge rounded by
// `badgeRadius` with the type's initial at `initialSize` pixels. The painter stays clipped to the card.
void paintSimulatorFace(QPainter& p, const QWidget* card, const SimulatorUIConfig& config, const QString& type,
                        const QRectF& icon, qreal badgeRadius, int initialSize);

// The simulator whose name is the type word; jamb for any other word.
Simulator simulatorFromType(const QString& type);

// A simulator's card on the CBT landing page: opaque for a signed-in member, whose tap sets the
// simulator and opens the set-up page; dimmed for a guest, whose tap opens the sign-in sheet.
class SimulatorCard : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 98;
  static constexpr qreal kGuestOpacity = 0.4;

  // Reads the AuthBloc and ClassroomCubit provided above `parent` unless given.
  SimulatorCard(QString title, QString description, QString route, QString type, QWidget* parent = nullptr,
                std::shared_ptr<AuthBloc> authBloc = nullptr, std::shared_ptr<ClassroomCubit> classroom = nullptr);

  QString title() const { return title_; }
  QString route() const { return route_; }
  QString type() const { return type_; }
  // 1 for a signed-in member, 0.4 otherwise.
  qreal cardOpacity() const;
  void tap();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString title_;
  QString description_;
  QString route_;
  QString type_;
  std::shared_ptr<AuthBloc> authBloc_;
  std::shared_ptr<ClassroomCubit> classroom_;
};
