#include "features/comment/presentation/widgets/comment_link_handler.h"

#include <QVariantMap>

#include "core/router/app_router.h"

bool handleCommentLink(QWidget* context, const QUrl& link) {
  if (!link.toString().contains(QStringLiteral("join-your-schools"))) return false;
  AppRouter::of(context).pushNamed(
      QStringLiteral("store-details"),
      {{QStringLiteral("category"), QStringLiteral("whatsapp")}, {QStringLiteral("id"), QStringLiteral("5180")}});
  return true;
}
