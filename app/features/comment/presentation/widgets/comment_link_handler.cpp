#include "features/comment/presentation/widgets/comment_link_handler.h"

#include <QVariantMap>

#include "core/router/navigation.h"

bool handleCommentLink(QWidget* context, const QUrl& link) {
  if (!link.toString().contains(QStringLiteral("join-your-schools"))) return false;
  navigationOf(context).pushNamed(
      QStringLiteral("store-details"),
      {{QStringLiteral("category"), QStringLiteral("whatsapp")}, {QStringLiteral("id"), QStringLiteral("5180")}});
  return true;
}
