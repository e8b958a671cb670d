#include "features/auth/data/sign_out.h"

#include <exception>
#include <optional>

#include "core/apis/quick_api.h"
#include "features/auth/data/datasources/auth_user_data_local_source.h"

namespace {

// Waits for the revocation on its own; nobody waits for this task.
QCoro::Task<> settleRevocation(QCoro::Task<bool> revocation) {
  try {
    co_await std::move(revocation);
  } catch (const std::exception&) {
    // Offline, or the service refused: the token was already forgotten here.
    qInfo("Sign-out: the service could not be told; the session ended on this machine only");
  }
}

}  // namespace

QCoro::Task<> signOut(std::shared_ptr<AuthUserDataLocalSource> session) {
  std::optional<QString> token;
  try {
    token = co_await session->getToken();
  } catch (const std::exception&) {
    qWarning("Sign-out: the session token could not be read");
  }
  try {
    co_await session->clearData();
  } catch (const std::exception&) {
    qWarning("Sign-out: the stored session could not be cleared completely");
  }
  // Nothing to revoke without a token.
  if (!token) co_return;
  // The store no longer holds the token: the call is handed the one read above.
  QString revoked = std::move(*token);
  QCoro::Task<bool> revocation = QuickApi().logout(std::move(revoked));
  settleRevocation(std::move(revocation));
}
